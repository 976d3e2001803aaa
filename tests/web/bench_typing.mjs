// The web build's typing frame measured in headless Chromium on a phone (844×390): the main thread's time
// for each frame drawn while a story page's text is written letter by letter, from the browser's own
// performance trace (the task that ran the frame's animation callback), at normal speed and with the
// processor slowed four times. Its limit is the same figure for a blank WebGL page, which this script
// writes and measures in the same run: a canvas cleared and drawn with one small square each frame.
//
// Prints one line per figure in the format scripts/bench merges:
//   bench: NAME<TAB>RESULT<TAB>LIMIT<TAB>BUDGET<TAB>UNIT
// and, to stderr, what it did. Exits 1 when it could not measure.
//
//   node --experimental-websocket tests/web/bench_typing.mjs build-web/site
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { serveSite } from "../../scripts/web/serve.mjs";
import { Chromium, sleep } from "./chromium.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const pagesPerRun = Number(process.env.YAMI_BENCH_PAGES || 6);
const chromium = new Chromium("bench typing", 10);
const say = (what) => console.error("bench typing: " + what);
// chromium.step prints to stdout, which carries the figures only.
chromium.step = say;

// Marks each animation frame that drew with WebGL, so that the trace tells a drawn frame from an idle one:
// a frame on a page waiting for a tap draws nothing.
const marker = `(() => {
  let draws = 0;
  self.yamiDraws = 0;
  for (const gl of [self.WebGLRenderingContext, self.WebGL2RenderingContext]) {
    if (!gl) continue;
    for (const name of ["drawArrays", "drawElements"]) {
      const real = gl.prototype[name];
      gl.prototype[name] = function (...args) { ++draws; ++self.yamiDraws; return real.apply(this, args); };
    }
  }
  const request = self.requestAnimationFrame.bind(self);
  self.requestAnimationFrame = (callback) => request((time) => {
    draws = 0;
    callback(time);
    if (draws > 0) console.timeStamp("yami-drew");
  });
})();`;

// The blank page: WebGL's least per frame, a clear and one square, at the page's size and pixel ratio.
const blankPage = `<!doctype html><meta name="viewport" content="width=device-width">
<style>html, body { margin: 0; height: 100%; background: #000 } canvas { width: 100%; height: 100%; display: block }</style>
<canvas id="canvas"></canvas><script>
const canvas = document.getElementById("canvas");
canvas.width = innerWidth * devicePixelRatio;
canvas.height = innerHeight * devicePixelRatio;
const gl = canvas.getContext("webgl2", { alpha: false, antialias: false, depth: false });
gl.enable(gl.SCISSOR_TEST);
let frame = 0;
function draw() {
  gl.scissor(0, 0, canvas.width, canvas.height);
  gl.clearColor(0, 0, 0, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  gl.scissor((frame * 7) % (canvas.width - 40), 40, 40, 40);
  gl.clearColor(1, 1, 1, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  gl.drawArrays(gl.POINTS, 0, 0);  // counted as a drawn frame, as the game's are
  ++frame;
  requestAnimationFrame(draw);
}
requestAnimationFrame(draw);
</script>`;

// The durations in ms of the main thread's tasks that ran an animation frame which drew, during `ms`.
async function traceFrames(page, ms) {
  const events = [];
  const done = new Promise((finished) => {
    page.tools.listeners.push((m) => {
      if (m.sessionId !== page.sessionId) return;
      if (m.method === "Tracing.dataCollected") events.push(...m.params.value);
      if (m.method === "Tracing.tracingComplete") finished();
    });
  });
  await page.send("Tracing.start", {
    transferMode: "ReportEvents",
    traceConfig: { includedCategories: ["devtools.timeline", "disabled-by-default-devtools.timeline"] },
  });
  await sleep(ms);
  await page.send("Tracing.end");
  await done;
  return drawnFrames(events);
}

function drawnFrames(events) {
  const main = events.find((e) => e.ph === "M" && e.name === "thread_name" && e.args.name === "CrRendererMain" &&
                                  events.some((f) => f.pid === e.pid && f.name === "TimeStamp" &&
                                                     f.args?.data?.message === "yami-drew"));
  if (!main) return [];
  const onMain = events.filter((e) => e.pid === main.pid && e.tid === main.tid);
  const tasks = onMain.filter((e) => e.name === "RunTask" && e.ph === "X");
  const marks = onMain.filter((e) => e.name === "TimeStamp" && e.args?.data?.message === "yami-drew");
  return tasks.filter((t) => marks.some((m) => m.ts >= t.ts && m.ts <= t.ts + t.dur)).map((t) => t.dur / 1000);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The game: まつり's first day past its opening pages, then page after page: each tap turns to a page
// typed afresh, and the trace runs while its text is written, from a little after the turn (the turn's
// own frame is not a typing frame) until before the text is whole.
async function gameFrames(address, slowdown) {
  const page = await chromium.openPage(address);
  await page.send("Page.addScriptToEvaluateOnNewDocument", { source: marker });
  await page.send("Page.reload");
  await page.startGame();
  await sleep(1500);
  await page.tap(680, 390);  // the opening's skip button
  await sleep(4000);         // the title fades in
  await page.tap(-640, 150); // まつり
  await sleep(3000);
  // Past the prologue's timed pages to the day's own, which the player turns (each turn vibrates).
  const turns = () => page.eval("window.yamiCalls.filter(([kind]) => kind === 'vibrate').length");
  for (let taps = 0; (await turns()) < 3 && taps < 60; ++taps) {
    await page.tap(0, 0);
    await sleep(700);
  }
  await page.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  const drawing = async () => {
    const before = await page.eval("self.yamiDraws");
    await sleep(150);
    return (await page.eval("self.yamiDraws")) > before;
  };
  const frames = [];
  for (let pages = 0, taps = 0; pages < pagesPerRun && taps < 8 * pagesPerRun; ++taps) {
    // Written out whole before the turn: a tap on a page still being written shows it whole instead.
    while (await drawing()) await sleep(500);
    await page.tap(0, 0);
    await sleep(100 * slowdown);
    if (!(await drawing())) continue;  // a page that waits its time, or the day's end
    const traced = await traceFrames(page, 600);
    say(`×${slowdown}, page ${pages + 1}: ${traced.length} frames drawn (ms): ` +
        traced.map((d) => d.toFixed(1)).join(" "));
    frames.push(...traced);
    ++pages;
  }
  await page.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await page.send("Page.close").catch(() => {});
  return frames;
}

async function blankFrames(address, slowdown) {
  const page = await chromium.openPage(address);
  await page.send("Page.addScriptToEvaluateOnNewDocument", { source: marker });
  await page.send("Page.reload");
  await sleep(1000);
  await page.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  const frames = await traceFrames(page, 600 * pagesPerRun);
  await page.send("Page.close").catch(() => {});
  return frames;
}

async function main() {
  const blankDir = mkdtempSync(join(tmpdir(), "yamitsubaki-blank-"));
  writeFileSync(join(blankDir, "index.html"), blankPage);
  const game = chromium.server = await serveSite(site);
  const blank = await serveSite(blankDir);
  const at = (server) => `http://127.0.0.1:${server.address().port}/`;
  const figures = [];
  try {
    for (const slowdown of [1, 4]) {
      const typing = await gameFrames(at(game), slowdown);
      await chromium.stop();
      const empty = await blankFrames(at(blank), slowdown);
      await chromium.stop();
      if (typing.length < 10 || empty.length < 10)
        chromium.fail(`too few frames traced at ×${slowdown}: ${typing.length} typing, ${empty.length} blank`);
      say(`×${slowdown}: ${typing.length} typing frames, median ${median(typing).toFixed(2)} ms, longest ` +
          `${Math.max(...typing).toFixed(2)} ms; blank page ${empty.length} frames, median ` +
          `${median(empty).toFixed(2)} ms, longest ${Math.max(...empty).toFixed(2)} ms`);
      if (slowdown === 1)
        figures.push(["web: main-thread time per typing frame, median, Chromium 844×390", median(typing),
                      median(empty), 3]);
      else
        figures.push(["web: main-thread time per typing frame, longest, CPU slowed ×4", Math.max(...typing),
                      Math.max(...empty), 16.7]);
    }
  } finally {
    blank.close();
    rmSync(blankDir, { recursive: true, force: true });
  }
  chromium.cleanUp();
  for (const [name, result, limit, budget] of figures)
    console.log(["bench: " + name, result.toFixed(2), limit.toFixed(2), budget, "ms"].join("\t"));
}

main().catch((e) => chromium.fail(e.stack || String(e)));
