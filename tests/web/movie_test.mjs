// The movies and the fetched scene files of the web build in headless Chromium: a site made with the
// bundled content plus an opening movie of four coloured quarters that turn a quarter round after two
// seconds (MP4 and WebM), a title picture and the title's music (made here with ffmpeg), for the same
// program. The canvas must show each movie's quarters in turn and keep the last picture after the end;
// the MP4 is taken before the WebM, a skipped movie's video is closed, and a broken file gives a flat
// placeholder card, named in the log once, the same card as no file at all. Each scene's files are
// fetched before the scene loads; the fetched title picture is drawn, and a listed file the site lacks
// is named in the log and stood in for. The page hidden while the movie plays pauses its video where it
// is, and shown again the movie goes on from there with its sound.
//
//   node --experimental-websocket tests/web/movie_test.mjs build-web
import { execFileSync } from "node:child_process";
import { cpSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { serveSite } from "../../scripts/web/serve.mjs";
import { Chromium, settableVisibility, sleep } from "./chromium.mjs";

const build = resolve(process.argv[2] || "build-web");
const root = fileURLToPath(new URL("../..", import.meta.url));
const chromium = new Chromium("movie test", 3);
const step = (what) => chromium.step(what);
const fail = (why) => chromium.fail(why);

// The quarters' colours, top left, top right, bottom left, bottom right; after two seconds each colour
// moves a quarter on, clockwise.
const red = [220, 40, 40], green = [40, 200, 40], blue = [40, 60, 220], yellow = [220, 220, 40];
const titleColour = [200, 40, 160];
const first = [red, green, blue, yellow];
const second = [blue, red, yellow, green];
const quarters = [[-400, 225], [400, 225], [-400, -225], [400, -225]];  // their middles on the stage
const hex = ([r, g, b]) => "0x" + [r, g, b].map((c) => c.toString(16).padStart(2, "0")).join("");
const near = (a, b, slack = 40) => a.every((c, i) => Math.abs(c - b[i]) <= slack);

function makeMovies(assets) {
  const quarter = (colour, seconds) => `color=c=${hex(colour)}:s=160x90:r=25:d=${seconds}`;
  const picture = (colours, seconds, name) =>
    `${quarter(colours[0], seconds)}[${name}0];${quarter(colours[1], seconds)}[${name}1];` +
    `${quarter(colours[2], seconds)}[${name}2];${quarter(colours[3], seconds)}[${name}3];` +
    `[${name}0][${name}1]hstack[${name}t];[${name}2][${name}3]hstack[${name}b];[${name}t][${name}b]vstack[${name}]`;
  const graph = `${picture(first, 2, "a")};${picture(second, 1, "b")};[a][b]concat=n=2:v=1:a=0,format=yuv420p[v]`;
  const encode = (file, codecs) =>
    execFileSync("ffmpeg", ["-y", "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i", "sine=f=440:d=3",
                            "-filter_complex", graph, "-map", "[v]", "-map", "0:a", ...codecs, join(assets, file)]);
  encode("OpeningMovie.mp4", ["-c:v", "libx264", "-preset", "veryfast", "-c:a", "aac", "-movflags", "+faststart"]);
  encode("OpeningMovie.webm", ["-c:v", "libvpx", "-b:v", "400k", "-c:a", "libopus"]);
  const make = (args) => execFileSync("ffmpeg", ["-y", "-hide_banner", "-loglevel", "error", ...args]);
  make(["-f", "lavfi", "-i", `color=c=${hex(titleColour)}:s=160x90:d=1`, "-frames:v", "1", join(assets, "Title1.png")]);
  for (const music of ["BGM1", "BGM2"])
    make(["-f", "lavfi", "-i", "sine=f=330:d=2", "-c:a", "libvorbis", join(assets, music + ".ogg")]);
}

// The title's files come before the title loads, and its picture is drawn; BGM2, listed but not on
// the site, is named in the log, and BGM1 plays without a word.
async function titleFromFetchedFiles(page) {
  await page.until("window.yamiCalls.some(([k, name]) => k === 'sceneLoading' && name === 'Title')", "the title", 20);
  const record = await page.eval("JSON.stringify(window.yamiCalls.filter(([k]) => k.startsWith('scene')))")
    .then(JSON.parse);
  const fetched = record.findIndex(([k, name]) => k === "sceneFetched" && name === "Title");
  const loading = record.findIndex(([k, name]) => k === "sceneLoading" && name === "Title");
  if (fetched < 0 || fetched > loading) fail("the title loaded before its files were fetched: " + JSON.stringify(record));
  const listed = record[fetched][2];
  for (const file of ["Title1.png", "BGM1.ogg", "BGM2.ogg"])
    if (!listed.includes(file)) fail("the title's files lack " + file + ": " + JSON.stringify(listed));
  const opening = record.findIndex(([k, name]) => k === "sceneFetched" && name === "Opening");
  if (opening < 0 || !record[opening][2].includes("OpeningMovie.mp4") || record[opening][2].includes("OpeningMovie.webm"))
    fail("the opening's files should be its MP4 alone: " + JSON.stringify(record));
  let seen = [];
  for (const until = Date.now() + 10_000; Date.now() < until; await sleep(200)) {
    seen = await page.colours([[740, 400], [-760, 300]]);
    if (seen.every((colour) => near(colour, titleColour))) break;
  }
  if (!seen.every((colour) => near(colour, titleColour)))
    fail("the title does not show its fetched picture: " + JSON.stringify(seen) + "\n" + page.console.slice(-10).join("\n"));
  const missing = page.console.filter((line) => line.includes("BGM2.ogg could not be fetched"));
  if (missing.length !== 1) fail("the log should name the missing BGM2.ogg once:\n" + page.console.slice(-10).join("\n"));
  const unread = page.console.filter((line) => line.includes("BGM1.ogg cannot be read"));
  if (unread.length) fail("BGM1 was not played from its file: " + unread.join("\n"));
  step("the title's files fetched before it loaded (" + listed.join(", ") + "), its picture drawn; " + missing[0]);
}

async function expectColours(page, expected, what, seconds = 10) {
  let seen = [];
  for (const until = Date.now() + seconds * 1000; Date.now() < until; await sleep(100)) {
    seen = await page.colours(quarters);
    if (seen.every((colour, i) => near(colour, expected[i]))) return;
  }
  fail("the canvas did not show " + what + ": " + JSON.stringify(seen) + "\n" + page.console.slice(-10).join("\n"));
}

const calls = (page, kind) => page.eval(`JSON.stringify(window.yamiCalls.filter(([k]) => k === "${kind}"))`)
  .then(JSON.parse);

// A visit that changes the opening's files first, once they are fetched, before the game starts.
async function startWith(page, change) {
  await page.until("getComputedStyle(document.getElementById('start')).display === 'block'", "the start button");
  if (change) await page.eval(`Module.yamiFetchScene("Opening").then(async () => { ${change} })`);
  await page.startGame();
}

const fetchWebm = "Module.FS.writeFile('/content/assets/OpeningMovie.webm'," +
                  " new Uint8Array(await (await fetch('assets/OpeningMovie.webm')).arrayBuffer()));";

async function playsThrough(page, file) {
  await expectColours(page, first, file + "'s first picture");
  await expectColours(page, second, file + "'s second picture");
  const opened = await calls(page, "movie");
  if (opened.length !== 1 || opened[0][1] !== "/content/assets/" + file)
    fail("expected " + file + " to be played: " + JSON.stringify(opened));
  const playing = await calls(page, "moviePlaying");
  if (playing.length !== 1 || playing[0][2] !== false) fail(file + " did not play with its sound: " + JSON.stringify(playing));
  await sleep(1500);
  await expectColours(page, second, file + "'s last picture after its end", 1);
  step(file + ": both pictures in turn, with sound, the last kept after the end");
}

// Before the page's scripts: the page's visibility set by the test, and every video the page plays kept.
const videosKept = settableVisibility + `
  window.yamiVideos = [];
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    if (!window.yamiVideos.includes(this)) window.yamiVideos.push(this);
    return play.call(this);
  };`;

// Hidden for longer than the movie has left, on its first picture: its video pauses where it is, and
// shown again the movie goes on from there, with its sound, to its second picture.
async function waitsWhileHidden(page) {
  await expectColours(page, first, "the first picture, before the page is hidden");
  const video = "window.yamiVideos[0]";
  await page.eval("yamiSetVisibility('hidden')");
  await sleep(200);
  const away = await page.eval(`({ paused: ${video}.paused, at: ${video}.currentTime })`);
  await sleep(3500);
  const later = await page.eval(`({ paused: ${video}.paused, at: ${video}.currentTime })`);
  if (!away.paused || !later.paused || later.at !== away.at || away.at >= 2)
    fail("the movie's video went on while the page was hidden: " + JSON.stringify({ away, later }));
  await page.eval("yamiSetVisibility('visible')");
  await page.until(`!${video}.paused`, "the movie's video playing again", 5);
  const back = await page.eval(`({ at: ${video}.currentTime, muted: ${video}.muted })`);
  if (back.muted || back.at < away.at - 0.2 || back.at > away.at + 0.5)
    fail("shown again, the movie did not go on from where it was with its sound: " + JSON.stringify({ away, back }));
  await expectColours(page, second, "the second picture after the page came back");
  step(`hidden at ${away.at.toFixed(2)} s of the movie, its video paused there; shown again it went on with its sound`);
}

async function waitForLine(page, matches) {
  for (let i = 0; i < 100 && !page.console.some(matches); ++i) await sleep(100);
  await sleep(1000);  // a few more frames, which must not say it again
  return page.console.filter(matches);
}

async function main() {
  const work = mkdtempSync(join(tmpdir(), "yamitsubaki-movies-"));
  process.on("exit", () => rmSync(work, { recursive: true, force: true }));
  {
    const started = Date.now();
    const content = join(work, "content");
    cpSync(join(root, "content"), content, { recursive: true, filter: (from) => !from.endsWith("/content/book") });
    mkdirSync(join(content, "assets"), { recursive: true });
    makeMovies(join(content, "assets"));
    const site = join(work, "site");
    execFileSync(join(root, "scripts/web/make-site"), [build, "--content", content, "--site", site],
                 { stdio: ["ignore", "ignore", "inherit"] });
    // Only the MP4 is listed, being found first; the WebM is put on the site for the visit without it.
    cpSync(join(content, "assets/OpeningMovie.webm"), join(site, "assets/OpeningMovie.webm"));
    rmSync(join(site, "assets/BGM2.ogg"));
    step(`made the movies and the site in ${((Date.now() - started) / 1000).toFixed(1)} s`);

    const server = chromium.server = await serveSite(site);
    const address = `http://127.0.0.1:${server.address().port}/`;
    const page = await chromium.openPage("about:blank");
    await page.send("Page.addScriptToEvaluateOnNewDocument", { source: videosKept });
    await page.send("Page.navigate", { url: address });
    await startWith(page, null);
    await playsThrough(page, "OpeningMovie.mp4");

    await page.send("Page.reload", { ignoreCache: true });
    await startWith(page, null);
    await waitsWhileHidden(page);

    await page.send("Page.reload", { ignoreCache: true });
    await startWith(page, "Module.FS.unlink('/content/assets/OpeningMovie.mp4');" + fetchWebm);
    await playsThrough(page, "OpeningMovie.webm");
    await page.tap(680, 390);  // the skip button: the loader, then the title
    await page.until("window.yamiCalls.some(([k, file]) => k === 'movieClosed' && file.endsWith('.webm'))",
                     "the skipped movie's video to be closed", 5);
    step("the skipped movie's video is closed");
    await titleFromFetchedFiles(page);

    await page.send("Page.reload", { ignoreCache: true });
    await startWith(page, "Module.FS.unlink('/content/assets/OpeningMovie.mp4');" +
                          "Module.FS.writeFile('/content/assets/OpeningMovie.webm', 'not a movie at all')");
    const told = await waitForLine(page, (line) => line.includes("OpeningMovie.webm cannot be played"));
    const card = await page.colours(quarters);
    if (!card.every((colour) => near(colour, card[0], 8)))
      fail("a broken movie shows no flat placeholder card: " + JSON.stringify(card));
    if ([...first, ...second].some((colour) => near(card[0], colour)))
      fail("a broken movie shows a movie's colour: " + JSON.stringify(card[0]));
    if (told.length !== 1) fail("the log should name the broken movie once:\n" + page.console.slice(-10).join("\n"));
    step("a broken movie: a placeholder card, and in the log once: " + told[0]);

    await page.send("Page.reload", { ignoreCache: true });
    await startWith(page, "Module.FS.unlink('/content/assets/OpeningMovie.mp4')");  // and no WebM fetched
    const missing = await waitForLine(page, (line) => line.includes("movie OpeningMovie: no file"));
    if (missing.length !== 1) fail("the log should say once that the movie has no file:\n" + page.console.slice(-10).join("\n"));
    const without = await page.colours(quarters);
    if (!without.every((colour) => near(colour, card[0], 8)))
      fail("a movie without a file shows " + JSON.stringify(without) + ", a broken one " + JSON.stringify(card[0]));
    step("no file: the same card, and in the log once: " + missing[0]);
    chromium.cleanUp();
    step(`passed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  }
}

main().catch((e) => fail(e.stack || String(e)));
