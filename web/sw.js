// The offline cache: every file of the site is kept after its first fetch, so the game plays without
// a network once visited (the pictures, sounds and movies of the scenes visited so far: the page
// fetches a scene's files only when the scene is about to show). Each build stamps its own version
// below; a new one replaces the old cache.
"use strict";
const VERSION = "@VERSION@";
const CACHE = "yamitsubaki-" + VERSION;
const CORE = ["./", "index.html", "yamitsubaki-page.js", "yamitsubaki-access.js", "yamitsubaki.js",
              "yamitsubaki.wasm", "yamitsubaki.data", "yamitsubaki-data.js", "assets.json", "manifest.webmanifest", "icon-192.png",
              "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(CORE)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("yamitsubaki-") && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // build.json says which build is current: always asked of the network when there is one.
  if (request.url.endsWith("build.json")) {
    event.respondWith(fetch(request).catch(() => caches.match(request)));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request).then((kept) => kept ||
    fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }))));
});
