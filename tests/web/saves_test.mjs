// The saves file between the desktop and the browser, in headless Chromium as on a phone: a file the
// desktop's runner exported (two slots, two pages read) is uploaded through 設定's 読み込む and the
// browser's file chooser, its slots are in the store and still there after a reload; 書き出す then
// downloads the browser's file, which the desktop's runner imports into a fresh store, and one of the
// imported slots is opened from a story page's quick menu. Every letter 設定 then shows is in the font.
// Writes a screenshot of 設定 after the import next to the site.
//
//   node --experimental-websocket tests/web/saves_test.mjs build-web/site build-clang/app/yamitsubaki-run
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { serveSite } from "../../scripts/web/serve.mjs";
import { Chromium, sleep } from "./chromium.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const runner = resolve(process.argv[3] || "build-clang/app/yamitsubaki-run");
const exported = fileURLToPath(new URL("../platform/saves_file_format_1.db", import.meta.url));
const shots = resolve(site, "..");
const chromium = new Chromium("saves test", 4);
const step = (what) => chromium.step(what);
const fail = (why) => chromium.fail(why);

const savedGames = (page) =>
  page.eval("(() => { const at = Module._yami_web_saved_games(); const text = Module.UTF8ToString(at);" +
            " Module._free(at); return text; })()");
// A button of the layer a screen reader reads, pressed as a screen reader presses it: the game's own
// button of that label, through the same road as a tap. False when no such button is on.
const pressMirrored = (page, label) =>
  page.eval("(() => { const b = [...document.querySelectorAll('#access button.mirrored')]" +
            `.find((e) => e.textContent === ${JSON.stringify(label)}); if (!b) return false; b.click();` +
            " return true; })()");
const saysOnThePanel = (page) =>
  page.eval("JSON.stringify(window.yamiCalls.filter(([kind]) => kind.startsWith('saves')))");

async function toThePreferences(page) {
  await page.startGame();
  await sleep(1500);
  await page.tap(680, 390);  // the opening's skip button
  await sleep(4000);         // the loader, then the title fades in
  await page.tap(40, -380);  // the title's 設定
  await sleep(1000);
}

// 設定's 読み込む, its file chooser answered with `file`, until the page has taken the upload.
async function upload(page, file) {
  await page.send("Page.setInterceptFileChooserDialog", { enabled: true });
  const uploads = "window.yamiCalls.filter(([kind]) => kind === 'savesUploaded').length";
  const before = await page.eval(uploads);
  let answered = false;
  const chosen = new Promise((done) => page.tools.listeners.push((m) => {
    if (answered || m.sessionId !== page.sessionId || m.method !== "Page.fileChooserOpened") return;
    answered = true;
    page.send("DOM.setFileInputFiles", { files: [file], backendNodeId: m.params.backendNodeId }).then(done);
  }));
  await page.tap(625, 138);  // 読み込む
  let opened = false;
  await Promise.race([chosen.then(() => (opened = true)), sleep(10000)]);
  if (!opened) fail("読み込む opened no file chooser");
  await page.until(`${uploads} > ${before}`, "the upload");
  await sleep(500);
}

// A saves file of the desktop's runner with a game saved on まつり's second day, row 119.
function savedOnTheDesktop(folder) {
  const store = join(folder, "saved.db");
  const script = join(folder, "save.txt");
  writeFileSync(script, "store MTRDay 4\nload Title\nframes 2\npress BTN.MTR2Day\nwait 2\nframes 2\n" +
                        "set Main.I 119\nload MainMTR\nwait 5\nsave 1\n");
  execFileSync(runner, ["--store", store, "--start", "Title", "--script", script], { stdio: "ignore" });
  const file = join(folder, "saved-on-the-desktop.db");
  execFileSync(runner, ["--store", store, "--export-saves", file], { stdio: "ignore" });
  return file;
}

async function main() {
  const server = chromium.server = await serveSite(site);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const downloads = mkdtempSync(join(tmpdir(), "yamitsubaki-saves-"));

  step("first visit " + address);
  const page = await chromium.openPage(address);
  await toThePreferences(page);
  if ((await savedGames(page)) !== "") fail("a fresh browser already holds saved games: " + (await savedGames(page)));

  await upload(page, exported);
  const games = await savedGames(page);
  const expected = "1 1767225600 「まつり、待って」\n2 1767229200 夜の神社\n";
  if (games !== expected) fail("after the import the store holds:\n" + games + "\nnot:\n" + expected);
  step("the desktop's file imported: slots 1 and 2");
  const missing = await page.eval("(() => { const at = Module._yami_web_missing_letters();" +
                                  " const text = Module.UTF8ToString(at); Module._free(at); return text; })()");
  if (missing) fail("letters of 設定 not in the font:\n" + missing);
  await page.screenshot(join(shots, "preferences-imported-phone.png"));

  step("reload");
  await page.send("Page.reload", { ignoreCache: true });
  await toThePreferences(page);
  if ((await savedGames(page)) !== expected) fail("after a reload the store holds:\n" + (await savedGames(page)));
  step("the imported slots are kept across a reload");

  await page.tools.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await page.tap(625, 238);  // 書き出す
  const file = join(downloads, "yamitsubaki-saves.db");
  for (let i = 0; i < 100 && !existsSync(file); ++i) await sleep(100);
  if (!existsSync(file)) fail("書き出す downloaded nothing: " + (await saysOnThePanel(page)));
  await sleep(500);
  step("書き出す downloaded " + file);

  const store = join(downloads, "desktop.db");
  const said = execFileSync(runner, ["--store", store, "--import-saves", file], { encoding: "utf8" });
  if (!said.includes("2 saved games taken, 2 pages read added"))
    fail("the desktop's runner did not take the browser's file: " + said);
  step("the desktop imports the browser's file: " + said.trim());

  // A game saved on the desktop, brought in, then opened from a story page's quick menu: the newer game
  // takes slot 1 (the file's older one moves on).
  await upload(page, savedOnTheDesktop(downloads));
  const slots = await savedGames(page);
  if (!/^1 \d+ .*じゃあ条件/m.test(slots)) fail("the second import did not put its game in slot 1:\n" + slots);
  if (!(await pressMirrored(page, "とじる"))) fail("the preferences offer no とじる");
  await sleep(800);
  if (!(await pressMirrored(page, "まつり　一日目"))) fail("the title offers no まつり　一日目");
  await sleep(3000);
  let offered = false;
  for (let i = 0; i < 80 && !(offered = await pressMirrored(page, "ロード")); ++i) {
    await pressMirrored(page, "次のページへ");
    await sleep(500);
  }
  if (!offered) fail("no story page offered ロード");
  await sleep(800);
  if (!(await pressMirrored(page, "No.01"))) fail("the load screen shows no slot No.01");
  await sleep(2000);
  const shown = await page.eval("document.getElementById('page-text').textContent");
  if (!shown.includes("じゃあ条件")) fail("slot 1 opened another page: " + shown);
  step("a game saved on the desktop opened in the browser: " + shown);

  rmSync(downloads, { recursive: true, force: true });
  chromium.cleanUp();
  step("passed");
}

main().catch((e) => fail(e.stack || String(e)));
