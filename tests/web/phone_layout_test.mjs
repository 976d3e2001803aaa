// The web build on a phone held upright (390×844, device scale 3, touch only), in headless Chromium: a
// story page is laid out as a column, its text at 16 CSS pixels or more (the layout's letter scale
// times the text's size) with the whole page on the screen; turned sideways mid-reveal and back, the
// same page goes on revealing without a reload; and a tap on each of the first choice's buttons, once
// upright and once sideways, takes that option (its next page is the native runner's). The mirrored
// buttons of the screen reader's layer give where each button is drawn, and the taps land there.
// Writes build-web/story-page-upright.png (also as docs/phone-upright.png), choice-upright.png,
// menu-upright.png and preferences-upright.png.
//
//   node --experimental-websocket tests/web/phone_layout_test.mjs build-web/site build-asan/app/yamitsubaki-run
import { execFileSync } from "node:child_process";
import { copyFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { serveSite } from "../../scripts/web/serve.mjs";
import { Chromium, phone, sleep } from "./chromium.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const runner = resolve(process.argv[3] || "build-asan/app/yamitsubaki-run");
const shots = resolve(site, "..");
const docs = resolve(dirname(fileURLToPath(import.meta.url)), "../../docs");
const chromium = new Chromium("phone layout test", 8);
const step = (what) => chromium.step(what);
const fail = (why) => chromium.fail(why);

const upright = { ...phone, width: phone.height, height: phone.width,
                  screenOrientation: { type: "portraitPrimary", angle: 0 } };
const sideways = { ...phone, screenOrientation: { type: "landscapePrimary", angle: 90 } };
// Slow letters, so that a page is still being written while the phone is turned twice.
const preferences = { textSpeed: "slow" };

function runnerDumps(args, script) {
  const out = execFileSync(runner, args, { input: script, encoding: "utf8",
                                          env: { ...process.env, SDL_VIDEODRIVER: "dummy" } });
  return out.trim().split("\n").map((line) => JSON.parse(line));
}

// The first choice of まつり's first day and the page after each option, from the native runner.
function choicePages() {
  const pages = [1, 2].map((option) => runnerDumps(["--route", "MTR", "--row", "17"],
                                                   `frames 3\ndump\npress BTN.Sentaku${option}\nframes 3\ndump\n`));
  return { labels: [pages[0][0].texts.SentakuTxt1MTR, pages[0][0].texts.SentakuTxt2MTR],
           row: pages[0][0].state["Main.I"],
           next: pages.map(([, next]) => ({ row: next.state["Main.I"], text: next.texts.MainTextObj })) };
}
const flowerLabel = () =>
  runnerDumps(["--route", "prologue", "--heroine", "MTR", "--row", "31"], "frames 3\ndump\n")[0].texts.SentakuP_Txt;

const fromPage = (page, call) =>
  page.eval(`(() => { const at = Module._${call}(); const text = Module.UTF8ToString(at); Module._free(at);
                      return JSON.parse(text); })()`);
const pageState = (page) => fromPage(page, "yami_web_page_state");
const pageLayout = (page) => fromPage(page, "yami_web_page_layout");

// The game's buttons where the screen reader's layer mirrors them (where they are drawn), in CSS pixels.
const mirrored = (page) => page.eval(`[...document.querySelectorAll("#access .mirrored")].map((b) => {
    const r = b.getBoundingClientRect();
    return { label: b.textContent, x: r.x, y: r.y, width: r.width, height: r.height }; })`);

async function tapAt(page, x, y) {
  await page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await sleep(60);
  await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await sleep(150);
}

async function tapButton(page, label, what) {
  for (let i = 0; i < 100; ++i) {
    const found = (await mirrored(page)).find((b) => b.label === label);
    if (found) {
      await tapAt(page, found.x + found.width / 2, found.y + found.height / 2);
      return found;
    }
    await sleep(100);
  }
  fail(`${what}: no button 「${label}」 among ${JSON.stringify((await mirrored(page)).map((b) => b.label))}`);
}

async function key(page, code, name, keyCode) {
  for (const type of ["keyDown", "keyUp"])
    await page.send("Input.dispatchKeyEvent", { type, key: name, code, windowsVirtualKeyCode: keyCode });
  await sleep(300);
}

// Turns the phone and waits until the canvas has the page's new size and a frame is drawn at it.
async function turn(page, view) {
  await page.send("Emulation.setDeviceMetricsOverride", view);
  for (let i = 0; i < 50; ++i) {
    await sleep(50);
    const [w, h, cw, ch, ratio] = await page.eval("(() => { const c = document.getElementById('canvas');" +
                                                  " return [innerWidth, innerHeight, c.width, c.height, devicePixelRatio]; })()");
    if (w === view.width && h === view.height && Math.abs(cw - w * ratio) <= 2 && Math.abs(ch - h * ratio) <= 2) {
      await sleep(100);
      return;
    }
  }
  fail(`the canvas did not take the page's size of ${view.width}×${view.height}`);
}

// Pages turned by taps on the text window (upright: below the stage) until a button named `label`
// shows; the flower card of the prologue is tapped on the way, and `each` sees every page's state.
async function tapTo(page, label, flower, each = async () => {}) {
  for (let i = 0; i < (label === "次のページへ" ? 40 : 400); ++i) {
    const now = await mirrored(page);
    if (now.some((b) => b.label === label)) return;
    const state = await pageState(page);
    if (state.scene === "Title" && i > 20) break;
    await each(state);
    const card = now.find((b) => b.label === flower);
    if (card) await tapAt(page, card.x + card.width / 2, card.y + card.height / 2);
    else await tapAt(page, 195, 400);
    await sleep(250);
  }
  await page.screenshot(join(shots, "phone-layout-failed.png"));
  fail(`tapped for a long while and found no 「${label}」 among ` +
       JSON.stringify((await mirrored(page)).map((b) => b.label)) + ": " + JSON.stringify(await pageState(page)) +
       "\n" + page.console.slice(-40).join("\n"));
}

// The story text is at least 16 CSS pixels tall, and every part of the page lies on the screen.
async function readableUpright(page) {
  const layout = await pageLayout(page);
  const state = await pageState(page);
  if (!layout.upright) fail("held upright, the story page is not laid out upright: " + JSON.stringify(layout));
  const size = state.fontSizes.MainTextObj * layout.parts.text.letters * layout.cssPerUnit;
  if (!(size >= 16)) fail(`the story text is ${size.toFixed(1)} CSS pixels tall upright: ` + JSON.stringify(layout));
  step(`upright: the story text is ${size.toFixed(1)} CSS pixels tall`);
  for (const b of await mirrored(page))
    if (b.x < -1 || b.y < -1 || b.x + b.width > upright.width + 1 || b.y + b.height > upright.height + 1)
      fail(`upright, 「${b.label}」 lies off the screen: ` + JSON.stringify(b));
  const menu = (await mirrored(page)).find((b) => b.label === "メニュー");
  if (!menu || menu.y < upright.height * 2 / 3 || menu.height < 44)
    fail("upright, the メニュー button is not a thumb's button in the bottom third: " + JSON.stringify(menu));
  const quick = (await mirrored(page)).filter((b) => ["戻る", "履歴", "スキップ", "オート"].includes(b.label));
  if (quick.length !== 4 || quick.some((b) => b.height < 44))
    fail("upright, the quick menu's buttons are not 44 CSS pixels tall: " + JSON.stringify(quick));
  step("upright: every button on the screen, メニュー and the quick menu a thumb's size at the bottom");
}

const same = (a, b) => a.scene === b.scene && a.state["Main.I"] === b.state["Main.I"] &&
                       a.state["Main.RootInt"] === b.state["Main.RootInt"] &&
                       a.texts.MainTextObj === b.texts.MainTextObj &&
                       JSON.stringify(a.positions) === JSON.stringify(b.positions);

// Turned mid-reveal and back: the same page, its letters going on from where they were.
async function turnsMidReveal(page) {
  await tapAt(page, 195, 400);  // on to a fresh page, being written
  await sleep(200);
  const before = await pageState(page);
  const reveal = () => before.typewriters.MainTextObj;
  if (!reveal() || !reveal().on) fail("the page is not being written: " + JSON.stringify(before.typewriters));
  const seen = [before];
  for (const view of [sideways, upright]) {
    await turn(page, view);
    seen.push(await pageState(page));
  }
  for (const now of seen.slice(1)) {
    if (!same(now, before)) fail("turning the phone changed the page: " + JSON.stringify([before, now]));
  }
  const indices = seen.map((s) => s.typewriters.MainTextObj.index);
  if (!(indices[1] > indices[0] && indices[2] > indices[1]) || !seen[2].typewriters.MainTextObj.on)
    fail("the reveal did not go on across the turns: " + JSON.stringify(seen.map((s) => s.typewriters)));
  step(`turned sideways and back mid-reveal: the same page, letters ${indices.join(" → ")}`);
}

async function choose(page, expected, option, where) {
  const label = expected.labels[option - 1];
  await tapButton(page, label, where);
  for (let i = 0; i < 50; ++i) {
    await sleep(100);
    const now = await pageState(page);
    if (now.state["Main.I"] === expected.next[option - 1].row && now.texts.MainTextObj === expected.next[option - 1].text) {
      step(`${where}: a tap on 「${label}」 took option ${option}, row ${now.state["Main.I"]} as the runner's`);
      return;
    }
  }
  fail(`${where}: a tap on 「${label}」 did not take option ${option}: ` +
       JSON.stringify([await pageState(page), expected.next[option - 1]]));
}

async function main() {
  const expected = choicePages();
  if (expected.next[0].row === expected.next[1].row && expected.next[0].text === expected.next[1].text)
    fail("the runner's two options lead to the same page: " + JSON.stringify(expected));
  const flower = flowerLabel();

  const server = chromium.server = await serveSite(site);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const page = await chromium.openPage(address);
  await page.until("getComputedStyle(document.getElementById('start')).display === 'block'", "the start button");
  await page.eval(`Module.FS.writeFile("/progress/preferences.json", ${JSON.stringify(JSON.stringify(preferences))})`);
  await page.send("Emulation.setDeviceMetricsOverride", upright);
  await page.startGame();
  await turn(page, upright);
  await sleep(1500);
  await tapButton(page, "スキップ", "the opening");
  await sleep(3000);
  const title = await pageLayout(page);
  if (title.upright) fail("the title, with no part of the page frame, is laid out upright: " + JSON.stringify(title));
  await tapButton(page, "まつり　一日目", "the title");
  await sleep(3000);

  // A page of the prologue, written out: the column, readable.
  await tapTo(page, "次のページへ", flower);
  await tapAt(page, 195, 400);
  await sleep(2500);
  await readableUpright(page);
  await page.screenshot(join(shots, "story-page-upright.png"));
  copyFileSync(join(shots, "story-page-upright.png"), join(docs, "phone-upright.png"));
  await turnsMidReveal(page);

  // To the choice, the page before it saved in the quick slot (the choice itself saves itself
  // elsewhere), to come back to the choice after the first option.
  let saved = false;
  const savedGames = () => page.eval("(() => { const at = Module._yami_web_saved_games();" +
                                      " const text = Module.UTF8ToString(at); Module._free(at); return text; })()");
  const saveBefore = async (state) => {
    if (saved || state.state["Main.RootInt"] !== 1 || state.state["Main.I"] !== expected.row - 1) return;
    // Once the page is in: a key pressed while its scene loads is dropped.
    for (let i = 0; i < 10 && !saved; ++i) {
      await sleep(300);
      await key(page, "F6", "F6", 117);
      saved = /^-1 /m.test(await savedGames());  // the quick slot
    }
  };
  await tapTo(page, expected.labels[0], flower, saveBefore);
  if (!saved) fail(`the page before the choice (row ${expected.row - 1}) was never saved in the quick slot`);
  await page.screenshot(join(shots, "choice-upright.png"));
  await choose(page, expected, 1, "upright");
  // Back to the page before the choice (a key pressed while a page's scene loads is dropped).
  const back = async () => (await pageState(page)).state["Main.I"] === expected.row - 1;
  for (let i = 0; i < 20 && !(await back()); ++i) {
    await key(page, "F9", "F9", 120);
    await sleep(500);
  }
  if (!(await back())) fail("the quick slot did not bring back the page before the choice: " +
                            JSON.stringify((await pageState(page)).state));
  await tapTo(page, expected.labels[0], flower);
  await turn(page, sideways);
  await choose(page, expected, 2, "sideways");

  // Upright again, the menu and 設定 over the whole page, every button of theirs on the screen.
  await turn(page, upright);
  await tapButton(page, "メニュー", "the story page");
  await sleep(1500);
  await page.screenshot(join(shots, "menu-upright.png"));
  await tapButton(page, "設定", "the menu");
  await sleep(1000);
  await page.screenshot(join(shots, "preferences-upright.png"));
  for (const b of await mirrored(page))
    if (b.x < -1 || b.y < -1 || b.x + b.width > upright.width + 1 || b.y + b.height > upright.height + 1)
      fail(`upright, 設定's 「${b.label}」 lies off the screen: ` + JSON.stringify(b));
  step("upright: the menu and 設定 cover the page, their buttons on the screen");
  chromium.cleanUp();
  step("passed");
}

main().catch((e) => fail(e.stack || String(e)));
