// The offline cache: every file the page fetches is kept, so that the game plays with no network once
// visited (the pictures, sounds and movies of the scenes visited so far, unless the player asked for
// all of them with 設定's すべてダウンロード, which marks the cache whole). Each build stamps its version
// and its files below. A new version fills a cache of its own and takes over only once it is complete:
// the files beside the page, and every file of the game where the cache it replaces was whole; the
// old cache is deleted then. Until then the old version goes on playing, offline too.
"use strict";
const VERSION = "@VERSION@";
const CACHE = "yamitsubaki-" + VERSION;
// The files beside the page, as the page fetches them (the .gz where the site has one).
const CORE = ["./", ...@CORE@];
const WHOLE = "offline-whole";  // the mark of a cache that holds every file of the game
const ours = (name) => name.startsWith("yamitsubaki-");

// Every file the game can ask for, from this version's build.json (fetched with the core files).
async function fillWhole(cache) {
  const build = await (await cache.match("build.json")).json();
  if (build.version !== VERSION) throw new Error("build.json is of version " + build.version);
  for (const file of Object.keys(build.offline || {})) {
    const url = file.split("/").map(encodeURIComponent).join("/");  // as the page asks for it
    if (await cache.match(url)) continue;
    const response = await fetch(url, { cache: "no-cache" });
    if (!response.ok) throw new Error(file + ": status " + response.status);
    await cache.put(url, response);
  }
  await cache.put(WHOLE, new Response(VERSION));
}

async function wasWhole() {
  for (const name of await caches.keys())
    if (ours(name) && name !== CACHE && (await (await caches.open(name)).match(WHOLE))) return true;
  return false;
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      await cache.addAll([...CORE, "build.json"].map((file) => new Request(file, { cache: "no-cache" })));
      if (await wasWhole()) await fillWhole(cache);
    } catch (e) {
      // Not complete: this version does not take over, and the old cache stays as it was.
      await caches.delete(CACHE);
      throw e;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => ours(n) && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // build.json says which build is current: asked of the network while there is one, kept for offline.
  // While a newer version is still being fetched by its own worker, the page is told of this one, whose
  // files this worker serves.
  if (new URL(request.url).pathname.endsWith("/build.json")) {
    event.respondWith(caches.open(CACHE).then(async (cache) => {
      const kept = await cache.match(request, { ignoreSearch: true });
      try {
        const response = await fetch(request);
        if (!response.ok) return kept || response;
        if ((await response.clone().json()).version === VERSION) {
          await cache.put(request, response.clone());
          return response;
        }
        return kept || response;
      } catch (e) {
        return kept || Response.error();
      }
    }));
    return;
  }
  // A start of the page with whatever address it was given (the installed app's, a link's) is the page.
  const navigation = request.mode === "navigate";
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: navigation }).then((kept) => kept ||
      fetch(request).then((response) => {
        if (response.ok) cache.put(request, response.clone());
        return response;
      }).catch((e) => (navigation ? cache.match("./") : Promise.reject(e))).then((r) => r || Response.error()))));
});
