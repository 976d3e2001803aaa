// Lighthouse's audit of the served site as a phone sees it (its mobile profile: a phone's screen, its
// user agent, a slow 4G network and a slow processor simulated), in headless Chromium: the page as it
// loads, then the game's title, a story page and the open menu (snapshots of the page as it is played:
// the mirrored buttons and the password field exist only then). Accessibility and best practices must
// score 95 or more on each; under it the test fails and names each failing audit with the elements it
// found. Performance is printed only. Then the browser's own install criteria: Chromium finds nothing
// against installing the site, the manifest names the icons of 192 and 512 pixels (as they are), a
// start address and a display, and the start page is kept by the service worker for an offline start.
// The reports, JSON and HTML, go next to the site, and the scores are printed as a table.
//
//   node --experimental-websocket tests/web/audit_test.mjs build-web/site "$(tests/web/npm-modules)"
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { serveSite } from "../../scripts/web/serve.mjs";
import { Chromium, sleep } from "./chromium.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const modules = resolve(process.argv[3] || "node_modules");
const lowest = 95;
const chromium = new Chromium("audit test", 8);
const step = (what) => chromium.step(what);
const fail = (why) => chromium.fail(why);
const load = (path) => import(pathToFileURL(join(modules, path)).href);

// The categories held at `lowest`, and the one printed only.
const gated = ["accessibility", "best-practices"];
const printed = ["performance"];

// The audits that count against the category's score and did not pass, each with the elements it names.
function failing(lhr, category) {
  return lhr.categories[category].auditRefs
    .filter((ref) => ref.weight > 0)
    .map((ref) => lhr.audits[ref.id])
    .filter((audit) => audit.score !== null && audit.score < 1)
    .map((audit) => {
      const items = (audit.details && audit.details.items) || [];
      const nodes = items.map((item) => (item.node && (item.node.snippet || item.node.selector)) || "").filter(Boolean);
      return `${audit.id}: ${audit.title}` + nodes.map((n) => "\n      " + n).join("");
    });
}

// Until `test` holds in the page, for `what`.
async function until(page, test, what, arg, seconds = 60) {
  try {
    await page.waitForFunction(test, { timeout: seconds * 1000, polling: 100 }, arg);
  } catch (e) {
    fail(`waited ${seconds} s for ${what}: ${e.message}`);
  }
}

// Until the game shows a button labelled `label` (mirrored in the page's layer).
const shown = (label) => [...document.querySelectorAll("#access button")].some((b) => b.textContent === label);
const button = (page, label, what) => until(page, shown, what, label);

// The mirrored button labelled `label`, pressed as a screen reader presses it.
const press = (page, label) =>
  page.evaluate((l) => [...document.querySelectorAll("#access button")].find((b) => b.textContent === l).click(),
                label);

// A tap on the stage's point (x, y): canvas units, origin at the centre, y up, letterboxed in the view.
async function tap(page, x, y) {
  const view = page.viewport();
  const scale = Math.min(view.width / 1600, view.height / 900);
  await page.touchscreen.tap(view.width / 2 + x * scale, view.height / 2 - y * scale);
}

// The width and height a PNG says it has.
function pngSize(file) {
  const png = readFileSync(file);
  return [png.readUInt32BE(16), png.readUInt32BE(20)];
}

// What the browser asks of a site before it offers to install it, and a start with no network.
async function installable(page, address) {
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
  if (installabilityErrors.length)
    fail("Chromium would not install the site: " + installabilityErrors.map((e) => e.errorId).join(", "));
  const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
  for (const size of [192, 512]) {
    const icon = manifest.icons.find((i) => i.sizes.split(" ").includes(`${size}x${size}`));
    if (!icon) fail(`the manifest has no icon of ${size}×${size}`);
    const [width, height] = pngSize(join(site, icon.src));
    if (width !== size || height !== size) fail(`${icon.src} is ${width}×${height}, not ${size}×${size} as the manifest says`);
  }
  if (!manifest.start_url) fail("the manifest has no start_url");
  if (!["fullscreen", "standalone", "minimal-ui"].includes(manifest.display))
    fail(`the manifest's display "${manifest.display}" is not one an installed app opens in`);
  const start = new URL(manifest.start_url, address).href;
  const kept = await page.evaluate(async (url) => {
    await navigator.serviceWorker.ready;
    return !!(await caches.match(url));
  }, start);
  if (!kept) fail(`the start page ${start} is not kept for an offline start`);
  step(`installable: Chromium finds nothing against it; icons 192 and 512, start_url ${manifest.start_url},` +
       ` display ${manifest.display}; the start page kept for offline`);
}

async function main() {
  const { startFlow } = await load("lighthouse/core/index.js");
  const puppeteer = (await load("puppeteer-core/lib/esm/puppeteer/puppeteer-core.js")).default;
  const { screenEmulationMetrics, userAgents, throttling } = await load("lighthouse/core/config/constants.js");
  // Lighthouse's mobile profile, named in full rather than left to its defaults.
  const flags = { onlyCategories: [...gated, ...printed], logLevel: "error", formFactor: "mobile",
                  screenEmulation: screenEmulationMetrics.mobile, emulatedUserAgent: userAgents.mobile,
                  throttlingMethod: "simulate", throttling: throttling.mobileSlow4G };
  const server = chromium.server = await serveSite(site);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.connect({ browserWSEndpoint: await chromium.launch(), defaultViewport: null });
  const page = await browser.newPage();
  const phone = screenEmulationMetrics.mobile;
  const flow = await startFlow(page, { name: "ヤミツバキ", flags });

  step("auditing " + address + " as it loads");
  await flow.navigate(address, { name: "the page as it loads" });
  // The same screen for the game's own screens, which Lighthouse audits as they are.
  await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: phone.deviceScaleFactor,
                           isMobile: true, hasTouch: true });
  await until(page, () => getComputedStyle(document.getElementById("start")).display === "block", "the start button");
  await page.evaluate(() => document.getElementById("start").click());
  await until(page, () => document.getElementById("cover").style.display === "none", "the game to show");
  await sleep(1500);
  await tap(page, 680, 390);  // the opening's skip button
  await button(page, "まつり　一日目", "the title's chapter buttons");
  await sleep(1000);  // the title's fade-in
  await flow.snapshot({ name: "the title" });
  await press(page, "まつり　一日目");
  await button(page, "次のページへ", "a story page");
  await flow.snapshot({ name: "a story page" });
  await button(page, "メニュー", "the menu button");
  await press(page, "メニュー");
  await button(page, "とじる", "the open menu");
  await flow.snapshot({ name: "the menu" });

  const result = await flow.createFlowResult();
  await installable(page, address);

  const reports = join(dirname(site), "lighthouse");
  writeFileSync(reports + ".json", JSON.stringify(result, null, 1));
  writeFileSync(reports + ".html", await flow.generateReport());
  step(`wrote ${reports}.json and .html`);

  const low = [];
  const rows = [];
  for (const { lhr, name } of result.steps) {
    if (lhr.runtimeError) fail(`${name}: Lighthouse could not audit the page: ${lhr.runtimeError.message}`);
    const scores = [];
    for (const category of [...gated, ...printed]) {
      const found = lhr.categories[category];
      // A snapshot measures no loading: its performance has nothing that counts.
      const measured = category !== "performance" || lhr.gatherMode === "navigation";
      if (!found || found.score === null || !measured) {
        scores.push("–");
        continue;
      }
      const score = Math.round(found.score * 100);
      scores.push(String(score));
      if (!gated.includes(category)) continue;
      const below = failing(lhr, category);
      if (below.length) step(`${name}: ${category} ${score}; failing audits:\n    ` + below.join("\n    "));
      if (score < lowest) low.push(`${name} scores ${score} for ${category}`);
    }
    rows.push(`| ${name} | ${scores.join(" | ")} |`);
  }
  step("Lighthouse's scores, mobile:\n| screen | accessibility | best practices | performance |\n" +
       "|---|---|---|---|\n" + rows.join("\n"));
  if (low.length) fail(low.join(", ") + `: under ${lowest}`);
  await browser.disconnect();
  await chromium.stop();
  chromium.cleanUp();
  step("passed");
}

main().catch((e) => fail(e.stack || String(e)));
