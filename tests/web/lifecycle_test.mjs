// The web build through a phone's day, in headless Chromium. The page hidden on a timed story page (its
// visibility turned to hidden as the browser does for another app or the lock screen): the audio context
// is suspended, no animation frame is asked for, no frame runs and the game's clock stands, so the timed
// page does not turn however long the page is away. Shown again: the frames go on at once, the clock
// from where it stood, and the sound resumes at the next touch (the browser here asks for one, as a
// phone's does). The WebGL context lost and given back: the next frames draw the page as it was, never
// black, and taps still reach the game. A reload on a story page starts as every start does, and the
// title offers つづきから, which goes back to that page. Writes lifecycle-restored-phone.png beside the site.
//
//   node --experimental-websocket tests/web/lifecycle_test.mjs build-web/site
import { join, resolve } from "node:path";

import { serveSite } from "../../scripts/web/serve.mjs";
import { Chromium, settableVisibility, sleep } from "./chromium.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const shots = resolve(site, "..");
const chromium = new Chromium("lifecycle test", 5);
const step = (what) => chromium.step(what);
const fail = (why) => chromium.fail(why);

// Before the page's own scripts: the page's visibility as the test sets it, a count of the animation
// frames asked for, and the game's clock after each, once the test asks for it (yamiClocks = []).
const harness = settableVisibility + `
  window.yamiAnimationFrames = 0;
  window.yamiClocks = null;
  const askFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => (++window.yamiAnimationFrames, askFrame((time) => {
    callback(time);
    if (window.yamiClocks) window.yamiClocks.push(Module._yami_web_clock());
  }));`;

// The audio context resumes only from a touch, a click or a key, as a phone's browser may ask.
const resumeOnlyFromATouch = `(() => {
  const context = Module.SDL2.audioContext;
  const resume = context.resume.bind(context);
  context.resume = () => {
    const e = window.event;
    const touched = e && e.isTrusted && ["touchend", "mousedown", "keydown"].includes(e.type);
    return touched ? resume() : new Promise(() => {});
  };
  return context.state;
})()`;

const now = (page) => page.eval(`({ clock: Module._yami_web_clock(), frames: Module._yami_web_frames(),
                                     asked: window.yamiAnimationFrames,
                                     sound: Module.SDL2 && Module.SDL2.audioContext.state })`)
  .then((state) => ({ ...state, row: rowShown(page) }));
// The row of the last page the game's log named, or -1.
function rowShown(page) {
  const lines = page.console.filter((line) => / page: route \d+, row \d+$/.test(line));
  return lines.length ? Number(lines.pop().match(/row (\d+)$/)[1]) : -1;
}
async function untilRow(page, row, what, seconds) {
  for (let i = 0; i < seconds * 10 && rowShown(page) < row; ++i) await sleep(100);
  if (rowShown(page) < row) fail(`waited ${seconds} s for ${what}: still on row ${rowShown(page)}`);
}
const scenesLoaded = (page) =>
  page.eval("JSON.stringify(window.yamiCalls.filter(([kind]) => kind === 'sceneLoading').map(([, name]) => name))")
    .then(JSON.parse);
const mirrored = (label) => `[...document.querySelectorAll('#access .mirrored')].find((b) => b.textContent === ${
  JSON.stringify(label)})`;

// Points across the stage and the text box, and on the page's plates: the メニュー button, the quick menu's
// 履歴 and セーブ, the chapter's tag.
const grid = [[700, 400], [95, -400], [566, -400], [-620, 371]];
for (const x of [-700, -350, 0, 350, 700]) for (const y of [350, 100, -150, -330, -400]) grid.push([x, y]);
const same = (a, b) => a.every((c, i) => c.every((v, k) => Math.abs(v - b[i][k]) <= 12));
const lit = (colours) => colours.filter((c) => Math.max(...c) > 30).length;

async function toTheTitle(page) {
  await page.startGame();
  await sleep(1500);
  await page.tap(680, 390);  // the opening's skip button
  await page.until(`!!${mirrored("まつり　一日目")}`, "the title's first day of まつり", 30);
}

// Hidden on the prologue's first page, which turns by itself after five seconds of the game's time.
async function hiddenAndShown(page) {
  await page.eval(`${mirrored("まつり　一日目")}.click()`);
  await untilRow(page, 0, "the prologue's first page", 20);
  const shown = await now(page);
  if (shown.sound !== "running") fail("the sound is not running on the story page: " + shown.sound);
  await page.eval("yamiSetVisibility('hidden')");
  await page.until("Module.SDL2.audioContext.state === 'suspended'", "the audio context suspended", 5);
  await sleep(200);  // a frame asked for before may still come
  const away = await now(page);
  await sleep(6000);
  const later = await now(page);
  if (later.frames !== away.frames || later.asked !== away.asked)
    fail("frames went on while the page was hidden: " + JSON.stringify([away, later]));
  if (later.clock !== away.clock) fail("the game's clock went on while hidden: " + JSON.stringify([away, later]));
  if (later.row !== shown.row) fail("the timed page turned while hidden: " + JSON.stringify([shown, later]));
  step(`hidden for 6 s: the audio context ${later.sound}, no frame asked for or run, the clock at ${later.clock.toFixed(3)} s`);

  if ((await page.eval(resumeOnlyFromATouch)) !== "suspended") fail("the audio context woke by itself");
  await page.eval("window.yamiClocks = []; yamiSetVisibility('visible')");
  await page.until(`Module._yami_web_frames() > ${later.frames}`, "a frame after the page was shown", 5);
  const back = await now(page);
  // The first frame after is one ordinary frame, whatever the time away.
  const firstFrame = (await page.eval("window.yamiClocks[0]")) - away.clock;
  if (!(firstFrame < 0.02))
    fail(`shown again, the game's clock leapt by ${firstFrame.toFixed(3)} s in its first frame`);
  if (back.row !== shown.row) fail("the timed page turned as the page came back: " + JSON.stringify(back));
  await sleep(500);
  if ((await now(page)).sound !== "suspended") fail("the sound resumed without the touch this browser asks for");
  await page.tap(0, 0);
  await page.until("Module.SDL2.audioContext.state === 'running'", "the sound resumed by the touch", 5);
  await page.eval("delete Module.SDL2.audioContext.resume");
  step(`shown again: the first frame moved the clock by ${firstFrame.toFixed(4)} s, the sound back at the ` +
       "next touch");
  // The game's time runs again: the page turns by itself when its five seconds are up.
  await untilRow(page, shown.row + 1, "the timed page turning once its time was up", 10);
}

async function stillPage(page) {
  let last = await page.colours(grid);
  for (let i = 0; i < 20; ++i) {
    await sleep(500);
    const next = await page.colours(grid);
    if (same(next, last)) return next;
    last = next;
  }
  fail("the story page did not come to rest: " + JSON.stringify(last));
}

// On the prologue's first page that waits for a tap (row 4), shown whole.
async function contextLostAndRestored(page) {
  await untilRow(page, 4, "the prologue's timed pages to pass", 40);
  await page.tap(0, 0);  // the page shown whole
  const before = await stillPage(page);
  if (lit(before) < 4) fail("the story page is dark where its plates should be: " + JSON.stringify(before));
  await page.eval("window.yamiLoseContext = Module.ctx.getExtension('WEBGL_lose_context'); yamiLoseContext.loseContext()");
  await page.until("window.yamiCalls.some(([kind]) => kind === 'contextLost')", "the context lost", 5);
  const lost = await now(page);
  await sleep(500);
  if ((await now(page)).frames !== lost.frames) fail("frames went on without a context to draw in");
  await page.eval("yamiLoseContext.restoreContext()");
  await page.until("window.yamiCalls.some(([kind]) => kind === 'contextRestored')", "the context given back", 10);
  await page.until(`Module._yami_web_frames() > ${lost.frames + 2}`, "frames after the context came back", 5);
  await sleep(300);
  const after = await page.colours(grid);
  await page.screenshot(join(shots, "lifecycle-restored-phone.png"));
  if (lit(after) < lit(before) || !same(after, before))
    fail("the page after the context came back is not the page before: " + JSON.stringify({ before, after }));
  if (!page.console.some((line) => line.includes("every picture made again")))
    fail("the log does not tell of the renderer made again:\n" + page.console.slice(-15).join("\n"));
  step("the context lost and given back: the page drawn as it was");

  await page.tap(0, 0);
  await untilRow(page, 5, "a tap turning the page after the context came back", 5);
  step("taps reach the game after the context came back");
}

async function main() {
  const server = chromium.server = await serveSite(site);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const page = await chromium.openPage("about:blank");
  await page.send("Page.addScriptToEvaluateOnNewDocument", { source: harness });
  await page.send("Page.navigate", { url: address });
  await toTheTitle(page);
  const firstStart = await scenesLoaded(page);
  await hiddenAndShown(page);
  await contextLostAndRestored(page);

  step("reload on a story page");
  await sleep(1000);
  await page.send("Page.reload", {});
  await toTheTitle(page);
  const again = await scenesLoaded(page);
  if (JSON.stringify(again) !== JSON.stringify(firstStart))
    fail("the reload did not start as the first start did: " + JSON.stringify({ firstStart, again }));
  await page.until(`!!${mirrored("つづきから")}`, "the title's つづきから after the reload", 10);
  await page.eval(`${mirrored("つづきから")}.click()`);
  await page.until("window.yamiCalls.filter(([kind]) => kind === 'sceneLoading').pop()[1] === 'MainElse'",
                   "つづきから back on the story page", 10);
  await sleep(500);
  const back = page.console.find((line) => /reading: back to route 0, row 5\b/.test(line));
  if (!back) fail("つづきから did not go back to the prologue's page:\n" + page.console.slice(-15).join("\n"));
  step("after the reload: " + JSON.stringify(again) + ", the title offers つづきから (" +
       back.replace(/^.*reading: /, "") + ")");
  chromium.cleanUp();
  step("passed");
}

main().catch((e) => fail(e.stack || String(e)));
