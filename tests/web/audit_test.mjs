// Lighthouse's accessibility audit of the served site as a phone sees it (Lighthouse's own mobile
// profile), in headless Chromium: the page as it loads, then the game's title, a story page and the
// open menu (snapshots of the page as it is played: the mirrored buttons and the password field exist
// only then). Each must score 95 or more; under it the test fails and names each failing audit with
// the elements it found. The reports, JSON and HTML, go next to the site.
//
//   node --experimental-websocket tests/web/audit_test.mjs build-web/site "$(tests/web/npm-modules)"
import { writeFileSync } from "node:fs";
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

// Only the accessibility audits, each screen as on Lighthouse's mobile profile (its default).
const flags = { onlyCategories: ["accessibility"], logLevel: "error" };

// The audits that count against the score and did not pass, each with the elements it names.
function failing(lhr) {
  return lhr.categories.accessibility.auditRefs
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

async function main() {
  const { startFlow } = await load("lighthouse/core/index.js");
  const puppeteer = (await load("puppeteer-core/lib/esm/puppeteer/puppeteer-core.js")).default;
  const { screenEmulationMetrics } = await load("lighthouse/core/config/constants.js");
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
  const reports = join(dirname(site), "lighthouse-accessibility");
  writeFileSync(reports + ".json", JSON.stringify(result, null, 1));
  writeFileSync(reports + ".html", await flow.generateReport());
  step(`wrote ${reports}.json and .html`);

  const low = [];
  for (const { lhr, name } of result.steps) {
    if (lhr.runtimeError) fail(`${name}: Lighthouse could not audit the page: ${lhr.runtimeError.message}`);
    const score = Math.round(lhr.categories.accessibility.score * 100);
    const below = failing(lhr);
    const named = below.length ? "; failing audits:\n    " + below.join("\n    ") : "";
    step(`${name}: accessibility score ${score}${named}`);
    if (score < lowest) low.push(`${name} scores ${score}`);
  }
  if (low.length) fail(low.join(", ") + `: under ${lowest}`);
  await browser.disconnect();
  await chromium.stop();
  chromium.cleanUp();
  step("passed");
}

main().catch((e) => fail(e.stack || String(e)));
