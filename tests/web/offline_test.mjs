// Offline play, storage that lasts and the compressed files, in headless Chromium as on a phone:
// - a first visit through a plain static server (no Content-Encoding) fetches the program and the
//   content as their .gz files, unpacks them into the very bytes of the content, and transfers no more
//   than the first visit's budget (printed against it);
// - a browser that will not keep the storage (navigator.storage.persist answering no, put in before the
//   page's script runs) has the player told, once: not again after a reload;
// - 設定's すべてダウンロード says the game's size, shows how far it got while it runs (the server
//   slowed, the program's file taken out of the cache), fetches all of it, and then, with the network switched
//   off (Chromium's offline emulation, and the server stopped), a reload plays the title and the first
//   page of a heroine's route never visited before;
// - a new version replaces the cache only once it has the whole game: one that cannot be fetched whole
//   leaves the old version playing offline; fetched whole, it takes over and the old cache is gone;
// - a server that marks the .gz files as gzip-encoded (the browser unpacks them) gives the same bytes;
// - make-site fails a site whose first visit is over its budget, saying so.
// Writes screenshots of the notice, of 設定 after the download and of the route's page read offline.
//
//   node --experimental-websocket tests/web/offline_test.mjs build-web/site
import { execFileSync, spawnSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { createHash } from "node:crypto";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

import { serveSite } from "../../scripts/web/serve.mjs";
import { Chromium, sleep } from "./chromium.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const content = resolve(process.argv[3] || "content");
const shots = resolve(site, "..");
const budget = 2.5 * 1024 * 1024;  // what a first visit to the title may transfer
const chromium = new Chromium("offline test", 8);
const step = (what) => chromium.step(what);
const fail = (why) => chromium.fail(why);
const build = JSON.parse(readFileSync(join(site, "build.json"), "utf8"));
const kib = (bytes) => Math.round(bytes / 1024) + " KiB";

// The requests the page made over the network, by address: what came back and how many bytes it took.
function watchNetwork(page) {
  const seen = new Map();
  page.tools.listeners.push((m) => {
    if (m.sessionId !== page.sessionId) return;
    const p = m.params;
    if (m.method === "Network.responseReceived") {
      seen.set(p.requestId, { url: p.response.url, status: p.response.status, fromWorker: p.response.fromServiceWorker,
                              encoding: p.response.headers["Content-Encoding"] || p.response.headers["content-encoding"] || "",
                              bytes: 0 });
    } else if (m.method === "Network.loadingFinished" && seen.has(p.requestId)) {
      seen.get(p.requestId).bytes = p.encodedDataLength;
    }
  });
  return seen;
}
const named = (seen, file) => [...seen.values()].filter((r) => new URL(r.url).pathname === "/" + file);

// The mirrored button whose label starts with `start` (a screen reader's view of the game's buttons).
const mirrored = (page, start) =>
  page.eval("(() => { const b = [...document.querySelectorAll('#access button.mirrored')]" +
            `.find((e) => e.textContent.startsWith(${JSON.stringify(start)})); return b ? b.textContent : ""; })()`);
const pressMirrored = (page, start) =>
  page.eval("[...document.querySelectorAll('#access button.mirrored')]" +
            `.find((e) => e.textContent.startsWith(${JSON.stringify(start)})).click()`);
const called = (page, kind) =>
  page.eval(`window.yamiCalls.filter(([k]) => k === ${JSON.stringify(kind)}).length`);

async function everyLetterDrawn(page, where) {
  const missing = await page.eval("(() => { const at = Module._yami_web_missing_letters();" +
                                  " const text = Module.UTF8ToString(at); Module._free(at); return text; })()");
  if (missing) fail(`${where}: letters not in the font, drawn as its missing-glyph box:\n${missing}`);
}

// What scripts/web/pack-content leaves out of the package: the book's and the translation's sheets, the
// desktop's image of the book, the assets (fetched scene by scene).
const notPacked = ["book", "book-en", "book1.image", "assets"];

// Every file the content put into the program's file system, as the page unpacked it, against the
// content folder's own: the same bytes.
async function sameBytes(page, where) {
  const files = [];
  (function walk(dir) {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (notPacked.includes(relative(content, path))) continue;
      if (statSync(path).isDirectory()) walk(path);
      else files.push(relative(content, path));
    }
  })(content);
  const theirs = await page.eval(`(async () => { const out = {};
    for (const f of ${JSON.stringify(files)}) {
      const bytes = Module.FS.readFile("/content/" + f);
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
      out[f] = [...digest].map((b) => b.toString(16).padStart(2, "0")).join("");
    }
    return out; })()`);
  const wrong = files.filter((f) => theirs[f] !== createHash("sha256").update(readFileSync(join(content, f))).digest("hex"));
  if (wrong.length) fail(`${where}: not the content's bytes: ${wrong.join(", ")}`);
  step(`${where}: the ${files.length} files of the content came out byte for byte`);
}

// The program and the content came as their .gz, as `encoding` says (none: a plain static host).
function cameGzipped(seen, encoding, where) {
  for (const file of ["yamitsubaki.wasm", "yamitsubaki.data"]) {
    if (build.gzip[file] === undefined) fail(`make-site made no ${file}.gz`);
    const packed = named(seen, file + ".gz").filter((r) => !r.fromWorker);
    if (!packed.length) fail(`${where}: ${file}.gz was not fetched; the page fetched ${[...seen.values()].map((r) => r.url)}`);
    if (named(seen, file).length) fail(`${where}: ${file} itself was fetched beside its .gz`);
    if (packed[0].encoding !== encoding)
      fail(`${where}: ${file}.gz came with Content-Encoding "${packed[0].encoding}", not "${encoding}"`);
  }
}

const repository = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

// make-site with a budget under what the first visit transfers: it fails, naming the budget.
function overBudget(scratch) {
  const made = spawnSync(join(repository, "scripts/web/make-site"), [dirname(site), "--site", join(scratch, "over")],
                         { env: { ...process.env, YAMI_FIRST_VISIT_BUDGET: String(1024 * 1024) }, encoding: "utf8" });
  const said = made.stderr.split("\n").find((line) => line.includes("over its budget of 1024 KiB"));
  if (made.status === 0 || !said)
    fail(`make-site with a budget of 1 MB ended with ${made.status}, saying:\n${made.stdout}${made.stderr}`);
  step("over its budget: " + said);
}

// The next version of the site: the same program with its content changed (a file more), so that every
// version stamp differs; and a copy of it that cannot be fetched whole (its content's .gz missing).
function nextVersion(scratch) {
  const changed = join(scratch, "content");
  cpSync(content, changed, { recursive: true });
  writeFileSync(join(changed, "next-version.txt"), "the next version\n");
  const next = join(scratch, "next");
  execFileSync(join(repository, "scripts/web/make-site"), [dirname(site), "--content", changed, "--site", next],
               { stdio: ["ignore", "ignore", "inherit"] });
  const broken = join(scratch, "broken");
  cpSync(next, broken, { recursive: true });
  rmSync(join(broken, "yamitsubaki.data.gz"));
  return { next, broken, version: JSON.parse(readFileSync(join(next, "build.json"), "utf8")).version };
}

// The page's caches: each with whether it is marked whole, and the files of `wanted` it lacks.
const caches = (page, wanted) => page.eval(`(async () => { const out = {};
  for (const name of (await caches.keys()).filter((n) => n.startsWith("yamitsubaki-"))) {
    const cache = await caches.open(name), lacks = [];
    for (const f of ${JSON.stringify(wanted)}) if (!(await cache.match(f))) lacks.push(f);
    out[name] = { whole: !!(await cache.match("offline-whole")), lacks };
  }
  return JSON.stringify(out); })()`).then(JSON.parse);

// The browser looks for a new worker, and it installs or fails: what became of it.
const updateWorker = (page) => page.eval(`(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update();
  const worker = registration.installing || registration.waiting;
  if (!worker) return "no new worker";
  await new Promise((done) => {
    const settled = () => ["activated", "redundant"].includes(worker.state) && done();
    worker.addEventListener("statechange", settled);
    settled();
  });
  return worker.state; })()`);
const servedVersion = (page) => page.eval("fetch('build.json').then((r) => r.json()).then((b) => b.version)");

async function serveAt(folder, port) {
  const server = chromium.server = await serveSite(folder, port);
  return server;
}
async function stopServing(server) {
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  chromium.server = null;
}
async function networkOff(page, off) {
  await page.send("Network.emulateNetworkConditions", { offline: off, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
}

async function toTheTitle(page) {
  await page.startGame();
  await sleep(1500);
  await page.tap(680, 390);  // the opening's skip button
  await page.until("[...document.querySelectorAll('#access button.mirrored')].some((b) => b.textContent.endsWith('一日目'))",
                   "the title's chapter buttons");
  await sleep(1000);  // the title's fade-in
}

async function main() {
  const scratch = mkdtempSync(join(tmpdir(), "yamitsubaki-offline-"));
  overBudget(scratch);
  const next = nextVersion(scratch);
  const server = chromium.server = await serveSite(site);
  const port = server.address().port;
  const address = `http://127.0.0.1:${port}/`;

  step("first visit " + address + ", the browser refusing to keep the storage");
  const page = await chromium.openPage("about:blank");
  await page.send("Network.enable");
  const seen = watchNetwork(page);
  await page.send("Page.addScriptToEvaluateOnNewDocument",
                  { source: "navigator.storage.persist = () => Promise.resolve(false);" });
  await page.send("Page.navigate", { url: address });
  await page.startGame();
  await page.until("window.yamiCalls.some(([k]) => k === 'storageRefused')", "the player told of the storage");
  await page.until("Module._yami_web_storage_notice_showing() === 1", "the notice on the stage", 5);
  await sleep(300);
  await everyLetterDrawn(page, "the storage notice");
  await page.screenshot(join(shots, "storage-notice-phone.png"));
  step("the refused storage is told on the stage");
  await sleep(1500 - 300);
  await page.tap(680, 390);  // the opening's skip button
  await page.until("[...document.querySelectorAll('#access button.mirrored')].some((b) => b.textContent.endsWith('一日目'))",
                   "the title's chapter buttons");

  cameGzipped(seen, "", "a plain static server");
  await sameBytes(page, "a plain static server");
  // Every file the server sent for it, the service worker's first fetches too, gzipped as static hosts
  // serve them (a .gz as it is).
  await page.eval("navigator.serviceWorker.ready.then(() => true)");
  await sleep(500);
  const first = server.filesSent().reduce((sum, f) => sum + (f.endsWith(".gz") ? statSync(f).size
                                                             : gzipSync(readFileSync(f), { level: 9 }).length), 0);
  step(`a first visit to the title transferred ${kib(first)} gzipped of its budget of ${kib(budget)} (2.5 MB)`);
  if (first > budget) fail(`a first visit to the title transferred ${kib(first)}, over its budget of ${kib(budget)}`);

  step("設定's すべてダウンロード");
  await sleep(1000);
  await page.tap(40, -380);  // the title's 設定
  await page.until("[...document.querySelectorAll('#access button.mirrored')].some((b) => b.textContent.startsWith('すべてダウンロード'))",
                   "すべてダウンロード in 設定");
  const total = Object.values(build.offline).reduce((sum, n) => sum + n, 0);
  const size = (Math.round((total / 1048576) * 10) / 10).toFixed(1) + " MB";
  const offered = await mirrored(page, "すべてダウンロード");
  if (!offered.includes("(" + size + ")")) fail(`すべてダウンロード says "${offered}", not the game's ${size}`);
  const program = Object.keys(build.offline).find((f) => f.startsWith("yamitsubaki.wasm"));
  await page.eval(`caches.keys().then((names) => Promise.all(names.map((n) => caches.open(n)` +
                  `.then((c) => c.delete(${JSON.stringify(program)})))))`);
  server.delay = 5000;
  await pressMirrored(page, "すべてダウンロード");
  const without = total - build.offline[program];
  const sofar = `ダウンロード中…\n${(Math.round((without / 1048576) * 10) / 10).toFixed(1)} / ${size}`;
  let running = "";
  for (const until = Date.now() + 10_000; Date.now() < until && running !== sofar; await sleep(100))
    running = await mirrored(page, "ダウンロード");
  if (running !== sofar) fail(`while ${program} is on its way the button says "${running}", not "${sofar}"`);
  await sleep(100);  // a frame drawn
  await page.screenshot(join(shots, "preferences-downloading-phone.png"));
  if ((await mirrored(page, "ダウンロード")) !== sofar) fail("the download ended before its screenshot");
  step(`while it runs: "${sofar.replace("\n", " ")}"`);
  server.delay = 0;
  await page.until("window.yamiCalls.some(([k]) => k === 'downloadWhole' || k === 'downloadFailed')", "the download");
  if (await called(page, "downloadFailed"))
    fail("the download failed: " + (await page.eval("JSON.stringify(window.yamiCalls.filter(([k]) => k === 'downloadFailed'))")));
  await page.until("[...document.querySelectorAll('#access button.mirrored')].some((b) => b.textContent.startsWith('ダウンロード済み'))",
                   "ダウンロード済み on the button", 10);
  await everyLetterDrawn(page, "設定 after the download");
  await page.screenshot(join(shots, "preferences-downloaded-phone.png"));
  step(`all ${Object.keys(build.offline).length} files kept (${size}): "${await mirrored(page, "ダウンロード済み")}"`);

  step("the network switched off, and the server stopped; a reload");
  await networkOff(page, true);
  await stopServing(server);
  await page.send("Page.reload", {});
  await toTheTitle(page);
  if (await called(page, "storageRefused")) fail("the refused storage was told again after a reload");
  const heroine = await page.eval("[...document.querySelectorAll('#access button.mirrored')]" +
                                  ".map((b) => b.textContent).find((t) => t.endsWith('一日目') && !t.startsWith('まつり'))");
  if (!heroine) fail("the title offers no chapter of a heroine but まつり");
  await pressMirrored(page, heroine);
  await page.until("[...document.querySelectorAll('#access button.mirrored')].some((b) => b.textContent === '次のページへ')",
                   `the first page of ${heroine}, offline`);
  await sleep(1500);
  await everyLetterDrawn(page, heroine + " offline");
  await page.screenshot(join(shots, "offline-story-page-phone.png"));
  step(`offline: the title, then ${heroine}'s first page`);

  const wanted = Object.keys(JSON.parse(readFileSync(join(next.next, "build.json"), "utf8")).offline);
  step(`version ${next.version} on the server, but not whole (its content's .gz missing)`);
  await networkOff(page, false);
  let serving = await serveAt(next.broken, port);
  const failed = await updateWorker(page);
  if (failed !== "redundant") fail(`the incomplete version's worker came to "${failed}", not "redundant"`);
  let kept = await caches(page, []);
  if (Object.keys(kept).join() !== "yamitsubaki-" + build.version || !kept["yamitsubaki-" + build.version].whole)
    fail(`after an incomplete new version the caches are ${JSON.stringify(kept)}, not the whole old one`);
  if ((await servedVersion(page)) !== build.version) fail("the old worker tells the page of the new version");
  await networkOff(page, true);
  await stopServing(serving);
  await page.send("Page.reload", {});
  await toTheTitle(page);
  step(`the old version ${build.version} stays, whole, and plays offline`);

  step(`version ${next.version} on the server, whole`);
  await networkOff(page, false);
  serving = await serveAt(next.next, port);
  const took = await updateWorker(page);
  if (took !== "activated") fail(`the new version's worker came to "${took}", not "activated"`);
  kept = await caches(page, wanted);
  const mine = kept["yamitsubaki-" + next.version];
  if (Object.keys(kept).length !== 1 || !mine || !mine.whole || mine.lacks.length)
    fail(`after the new version took over the caches are ${JSON.stringify(kept)}, not the new one whole`);
  await networkOff(page, true);
  await stopServing(serving);
  await page.send("Page.reload", {});
  await toTheTitle(page);
  if ((await servedVersion(page)) !== next.version) fail("offline, the page is not of the new version");
  step(`the new version took over with the whole game (${wanted.length} files), the old cache deleted; it plays offline`);
  await chromium.stop();
  rmSync(scratch, { recursive: true, force: true });

  const encoding = chromium.server = await serveSite(site, 0, { gzipEncoded: true });
  const marked = `http://127.0.0.1:${encoding.address().port}/`;
  step("a server that marks the .gz files as gzip-encoded: " + marked);
  const again = await chromium.openPage("about:blank");
  await again.send("Network.enable");
  const seenAgain = watchNetwork(again);
  await again.send("Page.navigate", { url: marked });
  await again.startGame();
  cameGzipped(seenAgain, "gzip", "a server that marks the .gz files");
  await sameBytes(again, "a server that marks the .gz files");
  await chromium.stop();
  chromium.cleanUp();
  step("passed");
}

main().catch((e) => fail(e.stack || String(e)));
