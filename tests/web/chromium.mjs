// Headless Chromium through the DevTools protocol, for the browser tests: a phone-sized page (844×390,
// touch only) on a profile of its own, the page's console kept, taps in stage units, screenshots and
// the colour of a point of the screen.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { inflateSync } from "node:zlib";

export const phone = { width: 844, height: 390, deviceScaleFactor: 3, mobile: true };
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// For Page.addScriptToEvaluateOnNewDocument: the page's visibility as the test sets it with
// yamiSetVisibility("hidden") or ("visible"), told to the page as the browser tells it (a headless page
// is never hidden by itself).
export const settableVisibility = `
  let yamiVisibility = "visible";
  Object.defineProperty(document, "visibilityState", { get: () => yamiVisibility, configurable: true });
  Object.defineProperty(document, "hidden", { get: () => yamiVisibility !== "visible", configurable: true });
  window.yamiSetVisibility = (state) => {
    yamiVisibility = state;
    document.dispatchEvent(new Event("visibilitychange"));
  };`;

// One browser at a time; fail() ends the test with its reason and takes the browser and the server down.
export class Chromium {
  constructor(name, minutes) {
    this.name = name;
    this.browser = null;
    this.server = null;
    this.profile = mkdtempSync(join(tmpdir(), "yamitsubaki-browser-"));
    this.deadline = setTimeout(() => this.fail("the test took longer than " + minutes + " minutes"),
                               minutes * 60_000);
  }

  step(what) {
    console.log(this.name + ": " + what);
  }

  cleanUp() {
    clearTimeout(this.deadline);
    if (this.browser && this.browser.exitCode === null) this.browser.kill("SIGKILL");
    if (this.server) this.server.close();
    // Chromium may still be writing its profile as it goes.
    try {
      rmSync(this.profile, { recursive: true, force: true, maxRetries: 5 });
    } catch {}
  }

  fail(why) {
    console.error(this.name + ": FAILED: " + why);
    this.cleanUp();
    process.exit(1);
  }

  findChromium() {
    for (const name of [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"])
      if (name) try { statSync(name); return name; } catch {}
    this.fail("no chromium found (set CHROMIUM)");
  }

  launch() {
    return new Promise((ready) => {
      const flags = ["--headless=new", "--remote-debugging-port=0", "--user-data-dir=" + this.profile,
                     "--no-first-run", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--autoplay-policy=no-user-gesture-required",
                     // A Japanese browser, as the game's own players have: any other is asked first
                     // whether to play in English.
                     "--lang=ja", "--accept-lang=ja", "about:blank"];
      // Chromium refuses to start as root with its sandbox on; players are never root.
      if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
      const browser = this.browser = spawn(this.findChromium(), flags, { stdio: ["ignore", "ignore", "pipe"] });
      let text = "";
      browser.stderr.on("data", (chunk) => {
        text += chunk;
        const found = text.match(/DevTools listening on (ws:\/\/\S+)/);
        if (found) ready(found[1]);
      });
      browser.on("exit", (code) => code && this.fail("chromium ended with " + code + ": " + text.slice(-500)));
    });
  }

  async stop() {
    const browser = this.browser;
    browser.kill("SIGTERM");
    await new Promise((r) => browser.on("exit", r));
  }

  async openPage(address) {
    const tools = new DevTools(await this.launch());
    await tools.opened;
    const { targetId } = await tools.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await tools.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, tools, sessionId);
    await page.send("Runtime.enable");
    await page.send("Page.enable");
    await page.send("Emulation.setDeviceMetricsOverride", phone);
    await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    // Storage kept for good, as for a site the player comes back to: the notice that it is not is the
    // offline test's own.
    await page.send("Browser.grantPermissions",
                    { permissions: ["clipboardReadWrite", "clipboardSanitizedWrite", "durableStorage"] })
      .catch(() => {});
    await page.send("Page.navigate", { url: address });
    return page;
  }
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
  constructor(chromium, tools, sessionId) {
    this.chromium = chromium;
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
  // Until `expression` is true; while the page is still loading it may also throw.
  async until(expression, what, seconds = 60) {
    let last = "";
    for (let i = 0; i < seconds * 10; ++i) {
      try {
        if (await this.eval(expression)) return;
      } catch (e) {
        last = "\n" + e.message;
      }
      await sleep(100);
    }
    this.chromium.fail("waited " + seconds + " s for " + what + last + "\n" + this.console.slice(-15).join("\n"));
  }
  // A tap on the stage's point (x, y): canvas units, origin at the centre, y up, as the scenes say.
  async tap(x, y) {
    const point = { ...toScreen(x, y), id: 1 };
    await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
    await sleep(60);
    await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await sleep(150);
  }
  async screenshot(file) {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    writeFileSync(file, Buffer.from(data, "base64"));
    this.chromium.step("wrote " + file);
  }
  // The colours on the screen at the stage's points [x, y], as [r, g, b] each, from one small screenshot;
  // `view` is the screen's size when it is not the phone's (turned upright).
  async colours(points, view = phone) {
    const clip = { x: 0, y: 0, width: view.width, height: view.height, scale: 0.2 };
    const { data } = await this.send("Page.captureScreenshot", { format: "png", clip });
    const image = decodePng(Buffer.from(data, "base64"));
    return points.map(([x, y]) => {
      const at = toScreen(x, y, view);
      const px = Math.min(image.width - 1, Math.round(at.x * image.width / view.width));
      const py = Math.min(image.height - 1, Math.round(at.y * image.height / view.height));
      const i = (py * image.width + px) * image.channels;
      return [image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]];
    });
  }
  stored(key) {
    return this.eval(`(() => { const at = Module._malloc(64); Module.stringToUTF8(${JSON.stringify(key)}, at, 64);
                         const v = Module._yami_web_stored_int(at); Module._free(at); return v; })()`);
  }
  async startGame() {
    await this.until("getComputedStyle(document.getElementById('start')).display === 'block'", "the start button");
    const box = await this.eval("(() => { const r = document.getElementById('start').getBoundingClientRect();" +
                                " return {x: r.x + r.width / 2, y: r.y + r.height / 2}; })()");
    await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...box, id: 1 }] });
    await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await this.until("document.getElementById('cover').style.display === 'none'", "the game to show");
  }
}

// The stage (1600×900, letterboxed in the phone's screen) to CSS pixels.
function toScreen(x, y, view = phone) {
  const scale = Math.min(view.width / 1600, view.height / 900);
  return { x: view.width / 2 + x * scale, y: view.height / 2 - y * scale };
}

// The 8-bit RGB and RGBA PNGs the screenshots are.
function decodePng(png) {
  let at = 8, width = 0, height = 0, channels = 0;
  const parts = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at), type = png.toString("latin1", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0)
        throw new Error("screenshot: not an 8-bit RGB or RGBA PNG without interlacing");
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      parts.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const pixels = new Uint8Array(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const corner = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      pixels[y * stride + i] = (line[i] + predicted) & 255;
    }
  }
  return { width, height, channels, pixels };
}
