// The web build played in headless Chromium as on a phone (844×390, touch only): the opening skipped,
// the title, the staff panel's share text and its hidden complete-all control (a save), まつり's first
// day with three pages turned by taps, then a reload and a browser restart that must find the saved
// progress again. Writes phone-sized screenshots of the title and a story page next to the site.
//
//   node --experimental-websocket tests/web/browser_test.mjs build-web/site
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { serveSite } from "../../scripts/web/serve.mjs";

const site = resolve(process.argv[2] || "build-web/site");
const shots = resolve(site, "..");
const phone = { width: 844, height: 390, deviceScaleFactor: 3, mobile: true };
const deadline = setTimeout(() => fail("the test took longer than 4 minutes"), 240_000);

let server, browser, profile;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const step = (what) => console.log("browser test: " + what);

function cleanUp() {
  clearTimeout(deadline);
  if (browser && browser.exitCode === null) browser.kill("SIGKILL");
  if (server) server.close();
  // Chromium may still be writing its profile as it goes.
  if (profile) try { rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch {}
}
function fail(why) {
  console.error("browser test: FAILED: " + why);
  cleanUp();
  process.exit(1);
}

// --- Chromium through the DevTools protocol ----------------------------------------------------------
function findChromium() {
  for (const name of [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"])
    if (name) try { statSync(name); return name; } catch {}
  fail("no chromium found (set CHROMIUM)");
}

function launch() {
  return new Promise((ready) => {
    const flags = ["--headless=new", "--remote-debugging-port=0", "--user-data-dir=" + profile, "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                   "--autoplay-policy=no-user-gesture-required", "about:blank"];
    // Chromium refuses to start as root with its sandbox on; players are never root.
    if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
    browser = spawn(findChromium(), flags, { stdio: ["ignore", "ignore", "pipe"] });
    let text = "";
    browser.stderr.on("data", (chunk) => {
      text += chunk;
      const found = text.match(/DevTools listening on (ws:\/\/\S+)/);
      if (found) ready(found[1]);
    });
    browser.on("exit", (code) => code && fail("chromium ended with " + code + ": " + text.slice(-500)));
  });
}

class DevTools {
  constructor(url) {
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.socket = new WebSocket(url);
    this.opened = new Promise((r) => this.socket.addEventListener("open", r));
    this.socket.addEventListener("message", (event) => {
      const message = JSON.parse(event.data);
      if (message.id && this.waiting.has(message.id)) {
        const { resolve, reject } = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        message.error ? reject(new Error(JSON.stringify(message.error))) : resolve(message.result);
      } else if (message.method) {
        for (const listen of this.listeners) listen(message);
      }
    });
  }
  send(method, params = {}, sessionId) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
}

class Page {
  constructor(tools, sessionId) {
    this.tools = tools;
    this.sessionId = sessionId;
    this.console = [];
    tools.listeners.push((m) => {
      if (m.sessionId === sessionId && m.method === "Runtime.consoleAPICalled")
        this.console.push(m.params.args.map((a) => a.value).join(" "));
    });
  }
  send(method, params) {
    return this.tools.send(method, params, this.sessionId);
  }
  async eval(expression) {
    const { result, exceptionDetails } = await this.send("Runtime.evaluate",
                                                         { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(expression + ": " + JSON.stringify(exceptionDetails));
    return result.value;
  }
  async until(expression, what, seconds = 60) {
    for (let i = 0; i < seconds * 10; ++i) {
      if (await this.eval(expression)) return;
      await sleep(100);
    }
    fail("waited " + seconds + " s for " + what + "\n" + this.console.slice(-15).join("\n"));
  }
  // A tap on the stage's point (x, y): canvas units, origin at the centre, y up, as the scenes say.
  async tap(x, y) {
    const scale = Math.min(phone.width / 1600, phone.height / 900);
    const point = { x: phone.width / 2 + x * scale, y: phone.height / 2 - y * scale, id: 1 };
    await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
    await sleep(60);
    await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await sleep(150);
  }
  async screenshot(file) {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    writeFileSync(file, Buffer.from(data, "base64"));
    step("wrote " + file);
  }
  stored(key) {
    return this.eval(`(() => { const at = Module._malloc(64); Module.stringToUTF8(${JSON.stringify(key)}, at, 64);
                         const v = Module._yami_web_stored_int(at); Module._free(at); return v; })()`);
  }
}

async function openPage(address) {
  const tools = new DevTools(await launch());
  await tools.opened;
  const { targetId } = await tools.send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await tools.send("Target.attachToTarget", { targetId, flatten: true });
  const page = new Page(tools, sessionId);
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Emulation.setDeviceMetricsOverride", phone);
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  await page.send("Browser.grantPermissions", { permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"] })
    .catch(() => {});
  await page.send("Page.navigate", { url: address });
  return page;
}

async function startGame(page) {
  // Until the page's own document has come in, there is no button to look at.
  await page.until("(() => { const start = document.getElementById('start');" +
                   " return start !== null && getComputedStyle(start).display === 'block'; })()",
                   "the start button");
  const box = await page.eval("(() => { const r = document.getElementById('start').getBoundingClientRect();" +
                              " return {x: r.x + r.width / 2, y: r.y + r.height / 2}; })()");
  await page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...box, id: 1 }] });
  await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.until("document.getElementById('cover').style.display === 'none'", "the game to show");
}


async function main() {
  server = await serveSite(site);
  const port = server.address().port;
  const address = `http://127.0.0.1:${port}/`;
  profile = mkdtempSync(join(tmpdir(), "yamitsubaki-browser-"));

  step("first visit " + address);
  let page = await openPage(address);
  await startGame(page);
  await sleep(1500);
  await page.tap(680, -390);  // the opening's skip button
  await sleep(4000);          // the loader, then the title fades in
  await page.screenshot(join(shots, "title-phone.png"));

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

  const calls = await page.eval("JSON.stringify(window.yamiCalls)");
  const recorded = JSON.parse(calls);
  if (!recorded.some(([kind]) => kind === "vibrate"))
    fail("no vibration was asked for: " + calls + "\n" + page.console.slice(-25).join("\n"));
  if (!recorded.some(([kind, text]) => kind === "clipboard" && text.length > 0))
    fail("nothing was copied: " + calls);
  step("the page recorded " + recorded.map(([kind]) => kind).join(", "));

  step("reload");
  await page.send("Page.reload", { ignoreCache: true });
  await startGame(page);
  const afterReload = await page.stored("MTRDay");
  if (afterReload !== saved) fail("after a reload MTRDay = " + afterReload + ", saved " + saved);

  step("browser restart");
  browser.kill("SIGTERM");
  await new Promise((r) => browser.on("exit", r));
  page = await openPage(address);
  await startGame(page);
  const afterRestart = await page.stored("MTRDay");
  if (afterRestart !== saved) fail("after a browser restart MTRDay = " + afterRestart + ", saved " + saved);
  step("progress kept across a reload and a browser restart: MTRDay = " + afterRestart);
  cleanUp();
  step("passed");
}

main().catch((e) => fail(e.stack || String(e)));
