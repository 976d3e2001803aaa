// The book tool's story map in headless Chromium: the bundled book's map.html must draw every route with
// its nodes and edges, fetch nothing, and show a node's rows when it is clicked. With a second argument it
// also writes the picture of the map that the README shows.
//
//   node --experimental-websocket tests/web/story_map_test.mjs build-asan/app/yamitsubaki-book [docs/story-map.png]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { Chromium } from "./chromium.mjs";

const tool = resolve(process.argv[2] || "build/app/yamitsubaki-book");
const picture = process.argv[3];
const chromium = new Chromium("story map test", 2);
const step = (what) => chromium.step(what);
const fail = (why) => chromium.fail(why);

const folder = mkdtempSync(join(tmpdir(), "yamitsubaki-map-"));
const map = join(folder, "map.html");
step(execFileSync(tool, ["map", "-o", map], { encoding: "utf8" }).trim());
const html = readFileSync(map, "utf8");
if (/\b(src|href)=/.test(html) || html.includes("http")) fail("the map refers to something outside itself");

const page = await chromium.openPage(pathToFileURL(map).href);
await page.send("Emulation.setDeviceMetricsOverride", { width: 1600, height: 1000, deviceScaleFactor: 1, mobile: false });
await page.until("document.readyState === 'complete' && document.querySelectorAll('.route').length > 0", "the map");

const routes = await page.eval(`[...document.querySelectorAll('.route')].map((g) => {
  const box = g.getBBox();
  return { route: g.dataset.route, nodes: g.querySelectorAll('.node').length,
           edges: g.querySelectorAll('.edge').length, width: box.width, height: box.height };
})`);
const expected = ["Prologue", "MTR", "MHM", "MEK", "AYM", "NNN", "TEA", "YKM", "GRD"];
const drawn = routes.map((r) => r.route);
if (JSON.stringify(drawn) !== JSON.stringify(expected)) fail("routes drawn: " + drawn.join(", "));
for (const r of routes)
  if (r.nodes === 0 || !(r.width > 0 && r.height > 0)) fail(r.route + " is not drawn: " + JSON.stringify(r));
// Nothing is cut at the drawing's right or bottom edge: the last column's badges and bulges included.
const cut = await page.eval(`(() => { const svg = document.querySelector('#map svg');
  const width = svg.width.baseVal.value, height = svg.height.baseVal.value;
  return [...svg.querySelectorAll('text, path, rect')].map((e) => { const b = e.getBBox();
    return { what: e.textContent.slice(0, 40) || e.getAttribute('class'), right: b.x + b.width, bottom: b.y + b.height }; })
    .filter((b) => b.right > width || b.bottom > height).slice(0, 5).map((b) => JSON.stringify(b) + ' beyond ' + width); })()`);
if (cut.length > 0) fail("cut at the edge: " + cut.join("; "));
step("drew " + routes.map((r) => `${r.route} (${r.nodes} nodes, ${r.edges} edges)`).join(", "));
const choices = await page.eval("document.querySelectorAll('.edge.choice').length");
if (choices < 10) fail("only " + choices + " choice edges");

await page.eval("document.querySelector('.route[data-route=\"MTR\"] .node').dispatchEvent(new MouseEvent('click'))");
const shown = await page.eval("document.getElementById('panel').textContent");
if (!shown.includes("MTR") || !shown.includes("rows 0")) fail("clicking a node showed: " + shown.slice(0, 200));
step("a click shows the node's rows");

if (picture) {
  await page.eval("document.querySelector('.route[data-route=\"MTR\"]').scrollIntoView()");
  await page.screenshot(resolve(picture));
}
await chromium.stop();
chromium.cleanUp();
rmSync(folder, { recursive: true, force: true });
step("passed");
