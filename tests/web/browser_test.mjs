// The web build played in headless Chromium as on a phone (844×390, touch only): the opening skipped,
// the title fading in letterboxed from its first frame, one tap on the password field bringing up the
// keyboard (its hidden field focused), the phone turned upright and back (the stage letterboxed 16:9 in
// each), the staff panel's share text and its hidden complete-all control (a save), まつり's first
// day with three pages turned by taps, the menu, the preferences and the history, then a reload and a
// browser restart that must find the saved progress again. On every screen each letter drawn must be in
// the font it is drawn with (the game records those it is not). Writes phone-sized screenshots of the
// title, a story page, the menu, the preferences and the history next to the site.
//
//   node --experimental-websocket tests/web/browser_test.mjs build-web/site
import { join, resolve } from "node:path";

import { serveSite } from "../../scripts/web/serve.mjs";
import { Chromium, phone, sleep } from "./chromium.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const shots = resolve(site, "..");
const chromium = new Chromium("browser test", 4);
const step = (what) => chromium.step(what);
const fail = (why) => chromium.fail(why);

const upright = { ...phone, width: phone.height, height: phone.width,
                  screenOrientation: { type: "portraitPrimary", angle: 0 } };
const sideways = { ...phone, screenOrientation: { type: "landscapePrimary", angle: 90 } };
const black = (c) => c.every((v) => v <= 8);
const same = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 12);

// Turns the phone: the canvas takes the page's new size (at the screen's pixel ratio), the stage's
// corners show what they showed before, and outside the stage, above and below it upright or to
// its sides sideways, is black.
async function turn(page, view, corners) {
  await page.send("Emulation.setDeviceMetricsOverride", view);
  let last = "";
  for (let i = 0; i < 50; ++i) {
    await sleep(100);
    const size = await page.eval("(() => { const c = document.getElementById('canvas'); return [innerWidth," +
                                 " innerHeight, c.width, c.height, devicePixelRatio]; })()");
    const [width, height, canvasWidth, canvasHeight, ratio] = size;
    last = JSON.stringify(size);
    if (width !== view.width || height !== view.height) continue;
    if (Math.abs(canvasWidth - width * ratio) > 2 || Math.abs(canvasHeight - height * ratio) > 2) continue;
    await sleep(300);  // a frame or two drawn at the new size
    const inside = await page.colours([[-760, 440], [760, -440]], view);
    const outside = await page.colours(view.width < view.height ? [[-760, 520], [760, -520]] : [[-880, 0], [880, 0]],
                                       view);
    if (inside.every((c, k) => same(c, corners[k])) && outside.every(black)) {
      step(`turned to ${view.width}×${view.height}: canvas ${canvasWidth}×${canvasHeight}, the stage letterboxed`);
      return;
    }
    last += " inside " + JSON.stringify(inside) + " outside " + JSON.stringify(outside);
  }
  fail(`turned to ${view.width}×${view.height}, the page is not letterboxed anew: ${last}, the corners were ` +
       JSON.stringify(corners));
}

// Every letter the game drew so far is in its font: none was drawn as the missing-glyph box.
async function everyLetterDrawn(page, where) {
  const missing = await page.eval("(() => { const at = Module._yami_web_missing_letters();" +
                                  " const text = Module.UTF8ToString(at); Module._free(at); return text; })()");
  if (missing) fail(`${where}: letters not in the font, drawn as its missing-glyph box:\n${missing}`);
  step(`${where}: every letter is in the font`);
}

// The title fades in letterboxed: outside the stage, to its sides, stays black in every frame.
async function fadesInLetterboxed(page) {
  for (let i = 0; i < 25; ++i) {
    const outside = await page.colours([[-880, 300], [880, 0], [-880, -300]]);
    if (!outside.every(black)) fail(`the title fades in over the bars (${i} samples in): ` + JSON.stringify(outside));
    await sleep(60);
  }
  step("the title fades in letterboxed");
}

// One tap on the password field focuses the page's hidden field, which brings up the phone's keyboard;
// a tap elsewhere lets it go.
async function oneTapBringsUpTheKeyboard(page) {
  const focused = () => page.eval("document.activeElement === document.getElementById('text-entry')");
  if (await focused()) fail("the hidden field has the focus before the password field was tapped");
  await page.tap(410, -380);
  if (!(await focused())) fail("one tap on the password field left the hidden field without the focus");
  await sleep(300);
  await page.tap(0, 330);  // the title's logo: nothing to press
  if (await focused()) fail("a tap away from the password field left the hidden field focused");
  step("one tap on the password field brings up the keyboard");
}

// On a phone the quick menu at the text box's lower edge is the way to the history and to auto: a tap on
// 履歴 brings up the history's opaque sheet, and a tap on オート lights the button while auto reads on.
async function quickMenuByTaps(page) {
  const sheet = [0, 200];           // the page's picture, under the history once it is open
  const autoButton = [292, -400];   // オート's plate, beside its letters
  const [pageBefore, autoOff] = await page.colours([sheet, autoButton]);
  await page.tap(95, -400);  // 履歴
  await sleep(1000);
  const [history] = await page.colours([sheet]);
  if (same(history, pageBefore) || Math.max(...history) > 40)
    fail("a tap on the quick menu's 履歴 did not open the history: " + JSON.stringify([pageBefore, history]));
  await page.screenshot(join(shots, "quick-menu-history-phone.png"));
  await page.tap(620, 380);  // the history's とじる
  await sleep(500);
  const [closed] = await page.colours([sheet]);
  if (!same(closed, pageBefore)) fail("the history's とじる left the page covered: " + JSON.stringify(closed));
  await page.tap(331, -400);  // オート
  await sleep(300);
  const [autoOn] = await page.colours([autoButton]);
  if (!(autoOn[0] - autoOn[2] > autoOff[0] - autoOff[2] + 12))
    fail("a tap on the quick menu's オート did not light it: " + JSON.stringify([autoOff, autoOn]));
  await page.screenshot(join(shots, "quick-menu-auto-phone.png"));
  await page.tap(331, -400);  // auto off again, so that the page waits as before
  await sleep(300);
  step("the quick menu opens the history and turns auto on by taps");
}

async function key(page, code, key, keyCode) {
  for (const type of ["keyDown", "keyUp"])
    await page.send("Input.dispatchKeyEvent", { type, key, code, windowsVirtualKeyCode: keyCode });
  await sleep(150);
}

async function main() {
  const server = chromium.server = await serveSite(site);
  const address = `http://127.0.0.1:${server.address().port}/`;

  step("first visit " + address);
  let page = await chromium.openPage(address);
  await page.startGame();
  await sleep(1500);
  await everyLetterDrawn(page, "the opening");
  await page.tap(680, 390);  // the opening's skip button
  await fadesInLetterboxed(page);
  await sleep(2500);          // the loader, then the title fades in
  await page.screenshot(join(shots, "title-phone.png"));
  await everyLetterDrawn(page, "the title");
  await oneTapBringsUpTheKeyboard(page);

  // The taps below reach the game after it has been turned.
  const corners = await page.colours([[-760, 440], [760, -440]]);
  if (corners.some(black)) fail("the title's corners are black: " + JSON.stringify(corners));
  await turn(page, upright, corners);
  await turn(page, sideways, corners);

  await page.tap(-700, -400);  // the staff button: the panel slides in
  await sleep(2000);
  await page.tap(400, -80);    // share: the text goes to the clipboard
  for (let i = 0; i < 20; ++i) await page.tap(-700, -400);  // the hidden complete-all control
  await sleep(500);
  const saved = await page.stored("MTRDay");
  if (!(saved >= 2)) fail("the complete-all control saved no chapter (MTRDay = " + saved + ")");
  step("saved: MTRDay = " + saved);
  await page.tap(0, -300);  // close the panel
  await sleep(1500);

  await page.tap(-640, 150);  // まつり, the first day, after the prologue's timed pages
  await sleep(3000);
  const vibrations = () => page.eval("window.yamiCalls.filter(([kind]) => kind === 'vibrate').length");
  // A tap shows a page whole, the next turns it; a timed page takes none until its time is up.
  for (let taps = 0; (await vibrations()) < 3 && taps < 60; ++taps) {
    await page.tap(0, 0);
    await sleep(700);
  }
  await sleep(1500);
  await page.screenshot(join(shots, "story-page-phone.png"));
  await everyLetterDrawn(page, "a story page");

  await page.tap(700, 400);  // メニュー
  await sleep(1500);
  await page.screenshot(join(shots, "menu-phone.png"));
  await everyLetterDrawn(page, "the menu");
  await page.tap(0, -180);   // 設定
  await sleep(1000);
  await page.screenshot(join(shots, "preferences-phone.png"));
  await everyLetterDrawn(page, "the preferences");
  await page.tap(620, 380);  // the preferences' とじる
  await sleep(500);
  await page.tap(0, 330);    // the menu's とじる
  await sleep(1500);
  await key(page, "KeyL", "l", 76);  // the history
  await sleep(1000);
  await page.screenshot(join(shots, "history-phone.png"));
  await everyLetterDrawn(page, "the history");
  await key(page, "KeyL", "l", 76);
  await sleep(500);
  await quickMenuByTaps(page);

  const calls = await page.eval("JSON.stringify(window.yamiCalls)");
  const recorded = JSON.parse(calls);
  if (!recorded.some(([kind]) => kind === "vibrate"))
    fail("no vibration was asked for: " + calls + "\n" + page.console.slice(-25).join("\n"));
  if (!recorded.some(([kind, text]) => kind === "clipboard" && text.length > 0))
    fail("nothing was copied: " + calls);
  step("the page recorded " + recorded.map(([kind]) => kind).join(", "));

  step("reload");
  await page.send("Page.reload", { ignoreCache: true });
  await page.startGame();
  const afterReload = await page.stored("MTRDay");
  if (afterReload !== saved) fail("after a reload MTRDay = " + afterReload + ", saved " + saved);

  step("browser restart");
  await chromium.stop();
  page = await chromium.openPage(address);
  await page.startGame();
  const afterRestart = await page.stored("MTRDay");
  if (afterRestart !== saved) fail("after a browser restart MTRDay = " + afterRestart + ", saved " + saved);
  step("progress kept across a reload and a browser restart: MTRDay = " + afterRestart);

  // ?lang=en: the program's own texts in English, every letter of them in the cut font, and the page
  // saying so to screen readers.
  step("in English");
  await page.send("Page.navigate", { url: address + "?lang=en" });
  await page.startGame();
  await sleep(1500);
  await page.tap(680, 390);  // the opening's Skip
  await sleep(4000);
  await page.screenshot(join(shots, "title-en-phone.png"));
  await everyLetterDrawn(page, "the title in English");
  const lang = await page.eval("document.documentElement.lang");
  if (lang !== "en") fail("the page's language is \"" + lang + "\" with ?lang=en");
  step("the page's language is en");
  chromium.cleanUp();
  step("passed");
}

main().catch((e) => fail(e.stack || String(e)));
