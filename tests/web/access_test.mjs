// The web build as a screen reader and the reading aloud meet it, in headless Chromium on a phone: the
// accessibility tree Chromium gives assistive technology (the DevTools protocol's full tree) holds each
// story page's text in the page's polite live region and the game's buttons as buttons with their
// Japanese labels; the title's first day and a choice's second option are pressed through the tree's
// nodes, as a screen reader presses them, and the choice takes the second option (its next page is the
// native runner's); the game's focus ring and the page's focus agree; axe-core finds no serious or
// critical violation on the title, a story page, a choice and the menu; and with the reading aloud on,
// speech synthesis is asked for each page's text in ja-JP (a wrapper of the page's speech object records
// the calls instead of speaking).
//
//   node --experimental-websocket tests/web/access_test.mjs build-web/site build-asan/app/yamitsubaki-run \
//     "$(tests/web/npm-modules)"
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";

import { serveSite } from "../../scripts/web/serve.mjs";
import { Chromium, phone, sleep } from "./chromium.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const runner = resolve(process.argv[3] || "build-asan/app/yamitsubaki-run");
const modules = resolve(process.argv[4] || "node_modules");
const chromium = new Chromium("access test", 6);
const step = (what) => chromium.step(what);
const fail = (why) => chromium.fail(why);

// Recorded before the page's own scripts run: what speech synthesis is asked to say, and each text the
// live region is given.
const recorder = `
  window.yamiSpoken = [];
  window.yamiAnnounced = [];
  if (window.speechSynthesis)
    window.speechSynthesis.speak = (u) => window.yamiSpoken.push({ text: u.text, lang: u.lang });
  document.addEventListener("DOMContentLoaded", () => {
    const region = document.getElementById("page-text");
    new MutationObserver(() => region.textContent && window.yamiAnnounced.push(region.textContent))
      .observe(region, { childList: true, subtree: true, characterData: true });
  });`;

// The page read aloud from the start, pages with a voice line too, and every page shown whole at once.
const preferences = { textSpeed: "instant", selfVoicing: true, speechWithVoice: true };

// The runner's dumps of a script, one object each.
function runnerDumps(args, script) {
  const out = execFileSync(runner, args, { input: script, encoding: "utf8",
                                          env: { ...process.env, SDL_VIDEODRIVER: "dummy" } });
  return out.trim().split("\n").map((line) => JSON.parse(line));
}

// The prologue's flower card of まつり's first day, from the native runner.
const flowerLabel = () =>
  runnerDumps(["--route", "prologue", "--heroine", "MTR", "--row", "31"], "frames 3\ndump\n")[0].texts.SentakuP_Txt;

// The next page's text after each option of the first choice of まつり's first day, from the native runner.
function pageAfterOption(option) {
  const [choice, next] = runnerDumps(["--route", "MTR", "--row", "17"],
                                     `frames 3\ndump\npress BTN.Sentaku${option}\nframes 3\ndump\n`);
  return { labels: [choice.texts.SentakuTxt1MTR, choice.texts.SentakuTxt2MTR],
           next: (next.texts.MainTextObj || "").replace(/\n/g, "") };
}

async function tree(page) {
  const { nodes } = await page.send("Accessibility.getFullAXTree");
  return nodes;
}

// The buttons a screen reader finds, in the document's order (the focus ring's), with their names.
async function buttons(page) {
  return (await tree(page))
    .filter((n) => !n.ignored && n.role && n.role.value === "button")
    .map((n) => ({ name: n.name ? n.name.value : "", node: n.backendDOMNodeId }));
}

// The text under the live region, as the tree holds it, and whether the region is polite.
async function liveRegion(page) {
  const { root } = await page.send("DOM.getDocument");
  const { nodeId } = await page.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#page-text" });
  const { node } = await page.send("DOM.describeNode", { nodeId });
  const nodes = await tree(page);
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const region = nodes.find((n) => n.backendDOMNodeId === node.backendNodeId);
  if (!region) return { polite: false, text: "" };
  const polite = (region.properties || []).some((p) => p.name === "live" && p.value.value === "polite");
  let text = "";
  const walk = (n) => {
    if (n.role && n.role.value === "StaticText" && n.name) text += n.name.value;
    for (const id of n.childIds || []) if (byId.has(id)) walk(byId.get(id));
  };
  walk(region);
  return { polite, text };
}

// As a screen reader presses: the node takes the focus, then is clicked.
async function pressNode(page, backendNodeId) {
  await page.send("DOM.focus", { backendNodeId });
  const { object } = await page.send("DOM.resolveNode", { backendNodeId });
  await page.send("Runtime.callFunctionOn", { objectId: object.objectId, functionDeclaration: "function () { this.click(); }" });
}

async function untilButton(page, name, what, seconds = 30) {
  for (let i = 0; i < seconds * 10; ++i) {
    const found = (await buttons(page)).filter((b) => b.name === name);
    if (found.length > 0) return found;
    await sleep(100);
  }
  fail(`waited ${seconds} s for ${what}: no button named 「${name}」 among ` +
       JSON.stringify((await buttons(page)).map((b) => b.name)) + "\n" + page.console.slice(-15).join("\n"));
}

async function key(page, name, code, types = ["keyDown", "keyUp"]) {
  for (const type of types)
    await page.send("Input.dispatchKeyEvent", { type, key: name, code: name, windowsVirtualKeyCode: code,
                                                nativeVirtualKeyCode: code });
  await sleep(200);
}

// Pages turned as a screen reader's player turns them, by the page's own button, until the button named
// shows (a timed page turns itself).
async function readTo(page, name, what) {
  for (let i = 0; i < 1200; ++i) {
    const now = await buttons(page);
    const found = now.filter((b) => b.name === name);
    if (found.length > 0) return found;
    const next = now.find((b) => b.name === "次のページへ");
    if (next) await pressNode(page, next.node);
    await sleep(150);
  }
  fail(`turned pages for 3 minutes and found no 「${name}」 (${what})\n` + page.console.slice(-10).join("\n"));
}

// axe-core's serious and critical violations on the screen showing.
async function noSeriousViolation(page, where) {
  const found = await page.eval(`axe.run(document, { resultTypes: ["violations"] }).then((r) =>
      r.violations.filter((v) => v.impact === "serious" || v.impact === "critical")
        .map((v) => v.id + ": " + v.help + " (" + v.nodes.map((n) => n.target.join(" ")).join(", ") + ")"))`);
  if (found.length) fail(`${where}: axe-core finds serious or critical violations:\n${found.join("\n")}`);
  step(`${where}: axe-core finds no serious or critical violation`);
}

async function pageTextShown(page, text, where) {
  for (let i = 0; i < 100; ++i) {
    const live = await liveRegion(page);
    if (live.polite && live.text === text) {
      step(`${where}: the live region holds 「${text}」`);
      return;
    }
    await sleep(100);
  }
  const live = await liveRegion(page);
  fail(`${where}: the live region ${live.polite ? "" : "(not polite) "}holds 「${live.text}」, not 「${text}」`);
}

// The title's password field is a text box named as its placeholder, over the field the game draws
// (its centre at (390, -380) on the stage).
async function passwordFieldInPlace(page) {
  const field = (await tree(page)).find((n) => !n.ignored && n.role && n.role.value === "textbox");
  if (!field || !field.name || field.name.value !== "クリアパスワード")
    fail("the title: no text box named 「クリアパスワード」: " + JSON.stringify(field && field.name));
  const { model } = await page.send("DOM.getBoxModel", { backendNodeId: field.backendDOMNodeId });
  const [x0, y0, , , x1, y1] = model.border;
  const scale = Math.min(phone.width / 1600, phone.height / 900);
  const centre = { x: phone.width / 2 + 390 * scale, y: phone.height / 2 + 380 * scale };
  if (Math.abs((x0 + x1) / 2 - centre.x) > 3 || Math.abs((y0 + y1) / 2 - centre.y) > 3)
    fail(`the title: the password text box lies at ${JSON.stringify(model.border)}, not over the field at ` +
         JSON.stringify(centre));
  step("the title: the password field is a text box named 「クリアパスワード」 over the game's field");
}

async function main() {
  const expected = [pageAfterOption(1), pageAfterOption(2)];
  if (expected[0].next === expected[1].next || !expected[1].next) fail("the runner's choice pages: " + JSON.stringify(expected));
  const axe = readFileSync(join(modules, "axe-core", "axe.min.js"), "utf8");

  const server = chromium.server = await serveSite(site);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const page = await chromium.openPage("about:blank");
  await page.send("Page.addScriptToEvaluateOnNewDocument", { source: recorder });
  await page.send("Accessibility.enable");
  await page.send("DOM.enable");
  await page.send("Page.navigate", { url: address });
  await page.until("getComputedStyle(document.getElementById('start')).display === 'block'", "the start button");
  if ((await page.eval("document.documentElement.lang")) !== "ja") fail("the document's language is not ja");
  const viewport = await page.eval("document.querySelector('meta[name=viewport]').content");
  if (/user-scalable\s*=\s*no|maximum-scale\s*=\s*1(\D|$)/.test(viewport)) fail("the page forbids zooming: " + viewport);
  await page.eval(`Module.FS.writeFile("/progress/preferences.json", ${JSON.stringify(JSON.stringify(preferences))})`);
  await page.startGame();
  await sleep(1500);
  await page.tap(680, 390);  // the opening's skip button
  await sleep(3000);          // the loader, then the title fades in
  await page.eval(axe);

  // Each chapter button is named with its heroine: the buttons of a day all say 一日目.
  const firstDay = await untilButton(page, "まつり　一日目", "the title's chapter buttons");
  step(`the title: ${(await buttons(page)).length} buttons, まつり's first day among them`);
  await passwordFieldInPlace(page);
  await noSeriousViolation(page, "the title");
  await pressNode(page, firstDay[0].node);
  await untilButton(page, "次のページへ", "a story page");
  await page.until("window.yamiAnnounced.length > 0", "a page's text in the live region");
  // The prologue's first pages are timed: the region holds the latest page's text, and only that.
  const live = await liveRegion(page);
  const latest = await page.eval("window.yamiAnnounced[window.yamiAnnounced.length - 1]");
  if (!live.polite || live.text !== latest) fail(`a story page: the live region holds 「${live.text}」, not 「${latest}」`);
  step(`a story page: the polite live region holds 「${live.text}」`);
  await noSeriousViolation(page, "a story page");

  // On to the prologue's flower, pressed through the tree, and on to the first choice.
  const flower = await readTo(page, flowerLabel(), "the prologue's flower");
  await pressNode(page, flower[0].node);
  await untilButton(page, "次のページへ", "the page after the flower");
  const [first, second] = expected[0].labels;
  await readTo(page, second, "the first choice");
  const options = (await buttons(page)).filter((b) => b.name === first || b.name === second);
  if (options.length !== 2 || options[0].name !== first)
    fail(`the choice's buttons: ${JSON.stringify(options.map((o) => o.name))}, not 「${first}」 and 「${second}」`);
  step(`a choice: two buttons, 「${first}」 and 「${second}」`);
  await noSeriousViolation(page, "a choice");

  // The page's focus on the second option is the game's focus ring's: the ring's next step (↓) comes
  // round to the first, and the page's focus follows it there.
  await page.send("DOM.focus", { backendNodeId: options[1].node });
  await sleep(300);
  await key(page, "ArrowDown", 40);
  await sleep(300);
  const focusedName = await page.eval("document.activeElement.textContent");
  if (focusedName !== first)
    fail(`after the focus ring's step from 「${second}」 the page's focus is on 「${focusedName}」, not 「${first}」`);
  step("the page's focus and the game's focus ring agree");

  await pressNode(page, options[1].node);
  await pageTextShown(page, expected[1].next, "after the second option");

  const menu = await untilButton(page, "メニュー", "the menu button");
  await pressNode(page, menu[0].node);
  await untilButton(page, "とじる", "the open menu");
  await noSeriousViolation(page, "the menu");

  // Every text the live region was given was also asked to be spoken, in Japanese.
  const announced = await page.eval("window.yamiAnnounced");
  const spoken = await page.eval("window.yamiSpoken");
  for (const text of announced)
    if (!spoken.some((s) => s.text === text && s.lang === "ja-JP"))
      fail(`「${text}」 was not asked to be spoken in ja-JP; asked: ${JSON.stringify(spoken.slice(-5))}`);
  step(`speech synthesis was asked for each of the ${announced.length} pages' texts in ja-JP`);
  chromium.cleanUp();
  step("passed");
}

main().catch((e) => fail(e.stack || String(e)));
