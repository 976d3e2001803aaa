// The page around the game: loads the program and its content with a progress bar (as their .gz
// where the site has them), fetches each scene's pictures, sounds and movies before the game loads the
// scene, keeps the game for offline play (設定's すべてダウンロード), keeps progress in IndexedDB,
// starts the game on the first tap (which unlocks sound), plays the game's movies in video elements,
// and offers the browser services the game asks for (keep-awake, a record of vibrations, copies,
// movies and fetched scenes for tests).
"use strict";

(function () {
  const cover = document.getElementById("cover");
  const fill = document.getElementById("fill");
  const start = document.getElementById("start");
  const message = document.getElementById("message");
  const canvas = document.getElementById("canvas");
  const textEntry = document.getElementById("text-entry");

  const log = (line) => console.log("yamitsubaki: " + line);
  // What the page did for the game, for the browser test to read.
  window.yamiCalls = [];

  // --- offline play and installation -------------------------------------------------------------
  // The service worker (sw.js) keeps what the page fetched. すべてダウンロード fetches every file the game
  // can ask for (build.json's "offline", with the bytes each one transfers) into this version's cache,
  // and marks the cache whole once all of them are in: the game then plays with no network, and a new
  // version's worker takes over only once it has the whole game too.
  const offline = { build: null, running: false, refused: false };
  const kWhole = "offline-whole";  // the mark, a file of the cache
  const canKeep = "serviceWorker" in navigator && window.isSecureContext && "caches" in window;
  // Once the program and the content are in: the worker's own first fetches then find them in the
  // browser's cache instead of fetching them a second time beside the page's.
  const keepOffline = () => {
    if (canKeep) navigator.serviceWorker.register("sw.js").catch((e) => log("offline cache not available: " + e));
  };

  const offlineTotal = () => Object.values(offline.build.offline).reduce((sum, n) => sum + n, 0);
  // To the game's button: 0 part of the game kept, 1 fetching, 2 all of it kept, 3 stopped.
  function tellDownload(state, received) {
    if (Module._yami_web_download_progress) Module._yami_web_download_progress(state, received, offlineTotal());
  }

  async function offerDownload() {
    if (!canKeep || !offline.build || !offline.build.offline) return;
    const cache = await caches.open("yamitsubaki-" + offline.build.version);
    const whole = await cache.match(kWhole);
    window.yamiCalls.push(["downloadOffered", offlineTotal(), !!whole]);
    if (!offline.running) tellDownload(whole ? 2 : 0, 0);
  }

  async function downloadAll() {
    if (offline.running || !offline.build) return;
    offline.running = true;
    window.yamiCalls.push(["downloadStarted"]);
    const cache = await caches.open("yamitsubaki-" + offline.build.version);
    const files = Object.entries(offline.build.offline);
    let received = 0, next = 0;
    const progress = (bytes) => {
      received += bytes;
      tellDownload(1, received);
    };
    tellDownload(1, 0);
    // A few at a time; what is kept already is not fetched again.
    const fetchSome = async () => {
      while (next < files.length) {
        const [file, size] = files[next++];
        const url = urlOf(file);
        if (await cache.match(url)) {
          progress(size);
          continue;
        }
        const response = await fetch(url, { cache: "no-cache" });
        if (!response.ok) throw new Error(file + ": status " + response.status);
        // Counted up to the size listed: a server that unpacks a .gz itself hands over more.
        let counted = 0;
        const upTo = (bytes) => {
          const more = Math.max(0, Math.min(bytes, size - counted));
          counted += bytes;
          if (more) progress(more);
        };
        const bytes = await new Response(response.body.pipeThrough(counting(upTo))).arrayBuffer();
        const headers = new Headers(response.headers);
        headers.delete("Content-Length");  // the bytes kept are those the page read
        await cache.put(url, new Response(bytes, { headers }));
      }
    };
    try {
      await Promise.all([fetchSome(), fetchSome(), fetchSome(), fetchSome()]);
      await cache.put(kWhole, new Response(offline.build.version));
      log("offline: all " + files.length + " files kept; the game plays with no network");
      window.yamiCalls.push(["downloadWhole", received]);
      tellDownload(2, received);
    } catch (e) {
      log("offline: the download stopped (" + e.message + "); what came is kept");
      window.yamiCalls.push(["downloadFailed", e.message]);
      tellDownload(3, received);
    }
    offline.running = false;
  }

  // --- storage that lasts: the player is told, once in this browser, when the browser will not keep it ---
  const kToldKey = "yamitsubaki-storage-told";
  function storageAnswered(kept) {
    log(kept ? "progress: the browser keeps it" : "progress: the browser may clear it when short of space");
    offline.refused = !kept;
    tellRefusal();
  }
  function tellRefusal() {
    if (!offline.refused || cover.style.display !== "none" || !Module._yami_web_storage_refused) return;
    try {
      if (localStorage.getItem(kToldKey)) return;
      localStorage.setItem(kToldKey, "1");
    } catch (e) {}
    offline.refused = false;
    window.yamiCalls.push(["storageRefused"]);
    Module._yami_web_storage_refused();
  }

  // --- loading, with the bytes known from build.json --------------------------------------------
  // build.json's "gzip" names the files the site also has as .gz beside them, with the .gz's size: those
  // are fetched so, and unpacked here unless the server has already done it (a Content-Encoding), so
  // that a plain static host gives the small transfer too.
  let packed = {};
  const canUnpack = typeof DecompressionStream === "function";
  const urlOf = (file) => file.split("/").map(encodeURIComponent).join("/");

  // The response for `file`: its .gz where there is one (`gz` says whether it still has to be
  // unpacked, `viaGz` that it came as the .gz), else the file itself.
  async function fetchPacked(file, options) {
    if (canUnpack && packed[file] !== undefined) {
      const response = await fetch(urlOf(file) + ".gz", options);
      if (response.ok) return { response, gz: !response.headers.get("Content-Encoding"), viaGz: true };
      log(file + ".gz: status " + response.status + "; fetching " + file + " itself");
    }
    return { response: await fetch(urlOf(file), options), gz: false, viaGz: false };
  }

  const counting = (progress) => new TransformStream({
    transform(chunk, out) {
      progress(chunk.length);
      out.enqueue(chunk);
    },
  });

  // The bytes of `file`, `size` long as build.json says; progress(n) for each n bytes that came over the
  // network.
  async function fetchWithProgress(file, size, progress) {
    const { response, gz, viaGz } = await fetchPacked(file);
    if (!response.ok) throw new Error(file + ": " + response.status);
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      progress(whole.byteLength);
      return whole;
    }
    // A browser that unpacks has streams: what came over the network is counted before it is unpacked.
    const body = !gz ? response.body : response.body.pipeThrough(counting(progress))
      .pipeThrough(new DecompressionStream("gzip"));
    // Unpacked by the browser: the bytes read stand for their share of the .gz.
    const share = viaGz && !gz ? packed[file] / size : 1;
    const reader = body.getReader();
    const buffer = new Uint8Array(size);
    let chunks = [], received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (received + value.length <= size) buffer.set(value, received);
      else chunks.push(value);
      received += value.length;
      if (!gz) progress(value.length * share);
    }
    if (received === size && chunks.length === 0) return buffer.buffer;
    // The size was not what build.json said (a server that changed the file): join what came.
    const whole = new Uint8Array(received);
    let at = 0;
    for (const part of [buffer.subarray(0, Math.min(size, received)), ...chunks]) {
      whole.set(part, at);
      at += part.length;
    }
    return whole.buffer;
  }

  // The bytes of `file`, whatever their size.
  async function fetchBytes(file) {
    const { response, gz } = await fetchPacked(file);
    if (!response.ok) throw new Error("status " + response.status);
    if (!gz) return response.arrayBuffer();
    return new Response(response.body.pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
  }

  // --- each scene's files, fetched before the game loads the scene ---------------------------------
  // assets.json lists the files below content/assets that each scene can show or play; the game asks
  // (platform/web/web_scene_files.cpp) until a scene's are in the virtual file system, and loads it then.
  let sceneLists = {};
  const files = new Map();   // file → a promise of what went wrong ("" when it is in)
  const scenes = new Map();  // scene → { done, problems, fetched }

  function fetchFile(file) {
    let got = files.get(file);
    if (!got) {
      got = fetchBytes("assets/" + file)
        .then((bytes) => {
          const path = "/content/assets/" + file;
          Module.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
          Module.FS.writeFile(path, new Uint8Array(bytes));
          return "";
        })
        .catch((e) => file + " could not be fetched (" + e.message + "); a placeholder stands in");
      files.set(file, got);
    }
    return got;
  }

  function fetchScene(name) {
    let scene = scenes.get(name);
    if (scene) return scene;
    const list = sceneLists[name] || [];
    scene = { done: list.length === 0, problems: [], fetched: Promise.resolve() };
    scenes.set(name, scene);
    if (scene.done) {
      window.yamiCalls.push(["sceneFetched", name, list]);
    } else {
      scene.fetched = Promise.all(list.map(fetchFile)).then((problems) => {
        scene.problems = problems.filter((p) => p);
        scene.done = true;
        window.yamiCalls.push(["sceneFetched", name, list]);
      });
    }
    return scene;
  }

  function sceneReady(name) {
    const scene = fetchScene(name);
    if (!scene.done) return 0;
    window.yamiCalls.push(["sceneLoading", name]);
    return 1;
  }

  // In a string of the program's malloc(), which the caller frees.
  function sceneProblems(name) {
    const text = fetchScene(name).problems.join("\n");
    const bytes = Module.lengthBytesUTF8(text) + 1;
    const at = Module._malloc(bytes);
    Module.stringToUTF8(text, at, bytes);
    return at;
  }

  // --- progress kept in IndexedDB ------------------------------------------------------------------
  let syncing = false, syncAgain = false;
  function keepProgress() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) log("progress: could not write to the browser's storage (" + error + ")");
      if (syncAgain) {
        syncAgain = false;
        keepProgress();
      }
    });
  }

  function mountProgress() {
    const FS = Module.FS;
    FS.mkdir("/progress");
    FS.mount(IDBFS, {}, "/progress");
    Module.addRunDependency("progress");
    FS.syncfs(true, (error) => {
      if (error) log("progress: could not read the browser's storage (" + error + "); starting afresh");
      Module.removeRunDependency("progress");
    });
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(storageAnswered);
    }
  }

  // --- keep-awake: held from the first story page on, taken again when the page is shown again -----
  let wantAwake = false, wakeLock = null;
  async function takeWakeLock() {
    if (!wantAwake || wakeLock || document.visibilityState !== "visible") return;
    if (!("wakeLock" in navigator)) {
      log("keep-awake: this browser has no screen wake lock");
      return;
    }
    try {
      wakeLock = await navigator.wakeLock.request("screen");
      wakeLock.addEventListener("release", () => (wakeLock = null));
      log("keep-awake: the screen stays on");
    } catch (e) {
      log("keep-awake: refused (" + e + ")");
    }
  }
  function keepAwake(on) {
    wantAwake = on;
    window.yamiCalls.push(["keepAwake", on]);
    if (on) takeWakeLock();
    else if (wakeLock) wakeLock.release().then(() => log("keep-awake: released"));
  }

  // --- vibration, the clipboard, links ------------------------------------------------------------
  // -1: this browser cannot vibrate; 0: it refused; 1: vibrated.
  function vibrate(milliseconds) {
    window.yamiCalls.push(["vibrate", milliseconds]);
    if (typeof navigator.vibrate !== "function") return -1;
    return navigator.vibrate(milliseconds) ? 1 : 0;
  }
  function copy(text) {
    window.yamiCalls.push(["clipboard", text]);
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      log("clipboard: this browser offers no clipboard to the page; nothing copied");
      return;
    }
    navigator.clipboard.writeText(text).then(
      () => log("clipboard: copied " + text.length + " characters"),
      (e) => log("clipboard: the browser refused the copy (" + e + ")"));
  }
  function open(url) {
    window.yamiCalls.push(["open", url]);
    window.open(url, "_blank", "noopener");
  }

  // --- the saves file: 書き出す downloads it, 読み込む uploads one the player chooses ---------------------
  function downloadSaves(path, name) {
    const bytes = Module.FS.readFile(path);
    window.yamiCalls.push(["savesDownloaded", name, bytes.length]);
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/vnd.sqlite3" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }
  // The chooser opens from the tap on 読み込む (the browser allows it for a moment after a tap); the
  // file goes to `path` in the program's file system, and the game is told its name.
  function chooseSaves(path) {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = ".db,application/vnd.sqlite3,application/octet-stream";
    input.style.display = "none";
    input.addEventListener("change", async () => {
      const file = input.files[0];
      input.remove();
      if (!file) return;
      Module.FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
      window.yamiCalls.push(["savesUploaded", file.name, file.size]);
      const bytes = Module.lengthBytesUTF8(file.name) + 1;
      const at = Module._malloc(bytes);
      Module.stringToUTF8(file.name, at, bytes);
      Module._yami_web_import_saves(at);
      Module._free(at);
    });
    document.body.appendChild(input);
    input.click();
  }

  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") {
      if (Module._yami_web_keep_reading) Module._yami_web_keep_reading();
      if (Module.FS) keepProgress();
    } else {
      takeWakeLock();
    }
  });
  window.addEventListener("pagehide", () => {
    if (Module._yami_web_keep_reading) Module._yami_web_keep_reading();
    if (Module.FS) keepProgress();
  });

  // --- the phone's keyboard for the password field ------------------------------------------------
  // A tap on a text input focuses the hidden field within the tap, which opens the keyboard: the game
  // sees the tap only at its next frame, too late for the browser to allow it. A tap elsewhere ends the
  // typing, in the game as here.
  function followTextInput(event) {
    if (!Module.yamiTextEntryReady) return;
    const point = event.changedTouches ? event.changedTouches[0] : event;
    if (!point) return;
    const box = canvas.getBoundingClientRect();
    const wanted = Module._yami_web_text_input_at(Math.round(point.clientX - box.left),
                                                  Math.round(point.clientY - box.top)) !== 0;
    if (wanted && document.activeElement !== textEntry) textEntry.focus({ preventScroll: true });
    if (!wanted && document.activeElement === textEntry) textEntry.blur();
  }
  canvas.addEventListener("touchend", followTextInput);
  canvas.addEventListener("mouseup", followTextInput);
  function sendText(kind, text) {
    const bytes = Module.lengthBytesUTF8(text) + 1;
    const at = Module._malloc(bytes);
    Module.stringToUTF8(text, at, bytes);
    if (kind === "commit") Module._yami_web_text_commit(at);
    else Module._yami_web_text_compose(at);
    Module._free(at);
  }
  let composing = false;
  textEntry.addEventListener("compositionstart", () => (composing = true));
  textEntry.addEventListener("compositionupdate", (e) => sendText("compose", e.data || ""));
  textEntry.addEventListener("compositionend", (e) => {
    composing = false;
    sendText("compose", "");
    sendText("commit", e.data || "");
    textEntry.value = "";
  });
  textEntry.addEventListener("input", (e) => {
    if (composing || e.isComposing) return;
    if (textEntry.value) sendText("commit", textEntry.value);
    textEntry.value = "";
  });
  // Backspace and Enter reach the game as keys, from the field as from the canvas.

  // --- movies: a video element per movie, its pictures handed to the game's texture ----------------
  // The game asks once a frame (platform/web/web_movies.cpp); the video plays on its own clock with
  // its own sound and is put back in step when it strays from the movie's time.
  const kMovieSlack = 0.15;  // seconds the video may stray from the movie's time before it is moved
  const kMovieWidth = 960, kMovieHeight = 540;  // the largest picture handed over, aspect kept
  const movieTypes = { mp4: "video/mp4", webm: "video/webm", mkv: "video/x-matroska", ogv: "video/ogg" };
  const movieProblems = { 1: "loading was stopped", 2: "reading failed", 3: "the browser cannot decode it",
                          4: "the browser does not play this kind of file" };
  const movies = new Map();
  let lastMovie = 0;

  function startMovie(movie) {
    if (movie.starting || document.visibilityState !== "visible") return;
    movie.starting = true;
    movie.video.play().then(() => {
      movie.starting = false;
      if (!movie.announced) {
        movie.announced = true;
        window.yamiCalls.push(["moviePlaying", movie.path, movie.video.muted]);
      }
    }, (e) => {
      movie.starting = false;
      // A browser that wants a tap for sound still plays a silent video.
      if (e.name === "NotAllowedError" && !movie.video.muted) {
        log("movie " + movie.path + ": the browser would not play its sound; playing it silent");
        movie.video.muted = true;
        startMovie(movie);
      }
    });
  }

  function openMovie(path) {
    let bytes;
    try {
      bytes = Module.FS.readFile(path);
    } catch (e) {
      return 0;
    }
    const type = movieTypes[path.slice(path.lastIndexOf(".") + 1).toLowerCase()] || "";
    const video = document.createElement("video");
    const movie = { path, video, url: URL.createObjectURL(new Blob([bytes], { type })), problem: "",
                    canvas: document.createElement("canvas"), context: null, pixels: null, fresh: true,
                    elapsed: 0, starting: false, announced: false };
    video.playsInline = true;
    video.preload = "auto";
    video.addEventListener("error", () => {
      const error = video.error;
      movie.problem = error ? (movieProblems[error.code] || "error " + error.code) +
                              (error.message ? ": " + error.message : "") : "unknown error";
    });
    video.addEventListener("seeked", () => (movie.fresh = true));
    // A new picture is copied only when the video shows one; without frame callbacks, whenever its
    // time moves.
    if (video.requestVideoFrameCallback) {
      const nextPicture = () => {
        movie.fresh = true;
        if (movie.video) video.requestVideoFrameCallback(nextPicture);
      };
      video.requestVideoFrameCallback(nextPicture);
    } else {
      movie.everyFrame = true;
    }
    video.src = movie.url;
    movies.set(++lastMovie, movie);
    window.yamiCalls.push(["movie", path]);
    startMovie(movie);
    return lastMovie;
  }

  // -1: the browser cannot play it; 0: the picture is as before; else width × 65536 + height of a new
  // picture, which yamiMovieCopy hands over.
  function showMovie(id, elapsed, loop) {
    const movie = movies.get(id);
    if (!movie || movie.problem) return -1;
    const video = movie.video;
    video.loop = loop;
    const length = video.duration;
    if (video.readyState >= HTMLMediaElement.HAVE_METADATA && length > 0 && isFinite(length)) {
      const target = loop ? elapsed % length : Math.min(elapsed, length);
      let off = Math.abs(video.currentTime - target);
      if (loop) off = Math.min(off, length - off);
      const over = !loop && elapsed >= length;
      // Switched on again (the time went back), or strayed: moved; past its end it holds the last picture.
      if (elapsed < movie.elapsed || (off > kMovieSlack && !video.seeking && !(over && video.ended)))
        video.currentTime = target;
      if (!over && video.paused && !video.ended) startMovie(movie);
    }
    movie.elapsed = elapsed;

    if (video.readyState < HTMLMediaElement.HAVE_CURRENT_DATA || !video.videoWidth || !video.videoHeight)
      return 0;
    if (movie.everyFrame && movie.drawnAt !== video.currentTime) movie.fresh = true;
    if (!movie.fresh) return 0;
    movie.fresh = false;
    movie.drawnAt = video.currentTime;
    const scale = Math.min(1, kMovieWidth / video.videoWidth, kMovieHeight / video.videoHeight);
    const width = Math.max(1, Math.round(video.videoWidth * scale));
    const height = Math.max(1, Math.round(video.videoHeight * scale));
    const canvas = movie.canvas;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    if (!movie.context) movie.context = canvas.getContext("2d", { willReadFrequently: true, alpha: false });
    movie.context.drawImage(video, 0, 0, width, height);
    movie.pixels = movie.context.getImageData(0, 0, width, height).data;
    return width * 65536 + height;
  }

  function copyMovie(id, heap, at) {
    const movie = movies.get(id);
    if (movie && movie.pixels) heap.set(movie.pixels, at);
    if (movie) movie.pixels = null;
  }

  // In a string of the program's malloc(), which the caller frees.
  function movieProblem(id) {
    const movie = movies.get(id);
    const text = (movie && movie.problem) || "unknown error";
    const bytes = Module.lengthBytesUTF8(text) + 1;
    const at = Module._malloc(bytes);
    Module.stringToUTF8(text, at, bytes);
    return at;
  }

  function closeMovie(id) {
    const movie = movies.get(id);
    if (!movie) return;
    movies.delete(id);
    const video = movie.video;
    movie.video = null;
    video.pause();
    video.removeAttribute("src");
    video.load();
    URL.revokeObjectURL(movie.url);
    window.yamiCalls.push(["movieClosed", movie.path]);
  }

  // Stopped frames (the page hidden, the picture's context lost) stop the movie's time: its video waits
  // too, and the first frame after starts it again, with its sound.
  function pauseMovies() {
    for (const movie of movies.values()) movie.video.pause();
  }

  // --- the phone's day: the page hidden and shown again, the picture's context lost and given back --
  // Hidden (another app, the lock screen), the game stops its frames, its sounds and its clock
  // (platform/web/page_lifecycle.cpp), and the browser's audio is suspended too. Shown again, the
  // sound resumes; where the browser allows that only from a touch or a key, at the next one.
  const soundContext = () => Module.SDL2 && Module.SDL2.audioContext;
  let pageHidden = false;
  // Safari's context may also come back "interrupted" (a call, the lock screen).
  function resumeSound() {
    const context = soundContext();
    if (context && context.state !== "running" && context.state !== "closed" && !pageHidden)
      context.resume().catch(() => {});
  }
  for (const type of ["touchend", "mousedown", "keydown"]) document.addEventListener(type, resumeSound, true);

  function followVisibility() {
    const hidden = document.visibilityState !== "visible";
    if (hidden === pageHidden) return;
    pageHidden = hidden;
    window.yamiCalls.push(["pageHidden", hidden]);
    if (hidden) pauseMovies();
    if (Module._yami_web_page_hidden) Module._yami_web_page_hidden(hidden ? 1 : 0);
    const context = soundContext();
    if (context && hidden) context.suspend().catch(() => {});
    else resumeSound();
  }
  document.addEventListener("visibilitychange", followVisibility);

  // The browser gives a lost context back only to a page that says it waits for it.
  canvas.addEventListener("webglcontextlost", (event) => {
    event.preventDefault();
    window.yamiCalls.push(["contextLost"]);
    pauseMovies();
    if (Module._yami_web_context_lost) Module._yami_web_context_lost();
  });
  canvas.addEventListener("webglcontextrestored", () => {
    window.yamiCalls.push(["contextRestored"]);
    // The movies' textures are made again: each hands its picture over anew.
    for (const movie of movies.values()) movie.fresh = true;
    if (Module._yami_web_context_restored) Module._yami_web_context_restored();
  });

  // --- the module ---------------------------------------------------------------------------------
  window.Module = {
    canvas,
    preRun: [mountProgress],
    print: (line) => console.log(line),
    printErr: (line) => {
      console.log(line);
      if (!Module.calledRun || cover.style.display !== "none") message.textContent = line;
    },
    onRuntimeInitialized() {
      message.textContent = "";
      fill.parentElement.style.display = "none";
      start.style.display = "block";
    },
    yamiKeepProgress: keepProgress,
    yamiDownloadSaves: downloadSaves,
    yamiChooseSaves: chooseSaves,
    yamiOfferDownload: () => void offerDownload(),
    yamiDownloadAll: () => void downloadAll(),
    yamiKeepAwake: keepAwake,
    yamiShowingGame() {
      cover.style.display = "none";
      canvas.focus();
      tellRefusal();
    },
    yamiGameEnded() {
      cover.style.display = "flex";
      start.style.display = "none";
      message.textContent = "おわり";
    },
    yamiVibrate: vibrate,
    yamiCopy: copy,
    yamiOpen: open,
    yamiMovieOpen: openMovie,
    yamiMovieShow: showMovie,
    yamiMovieCopy: copyMovie,
    yamiMovieProblem: movieProblem,
    yamiMovieClose: closeMovie,
    yamiSceneReady: sceneReady,
    yamiScenePrefetch: fetchScene,
    yamiSceneProblems: sceneProblems,
    // For tests: a promise that the scene's files are in.
    yamiFetchScene: (name) => fetchScene(name).fetched,
  };

  start.addEventListener("click", () => {
    start.style.display = "none";
    message.textContent = "";
    // Best effort: a phone shows the game on the whole screen, held either way (the game lays its page
    // out for each).
    const root = document.documentElement;
    if (root.requestFullscreen && matchMedia("(pointer: coarse)").matches)
      root.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
    Module.callMain([]);
  });

  (async function load() {
    try {
      const [build, assets] = await Promise.all([
        fetch("build.json", { cache: "no-cache" }).then((r) => r.json()),
        fetch("assets.json").then((r) => r.json()).catch((e) => {
          log("the scenes' files are not listed (" + e + "); placeholders stand in for them");
          return { scenes: {} };
        }),
      ]);
      sceneLists = assets.scenes || {};
      packed = build.gzip || {};
      offline.build = build;
      const core = ["yamitsubaki.wasm", "yamitsubaki.data"];
      const total = core.reduce((sum, f) => sum + (canUnpack && packed[f] !== undefined ? packed[f] : build.files[f]), 0);
      let received = 0;
      const progress = (bytes) => {
        received += bytes;
        fill.style.width = Math.min(100, (100 * received) / total).toFixed(1) + "%";
        message.textContent = "読み込み中… " + (received / 1048576).toFixed(1) + " / " +
                              (total / 1048576).toFixed(1) + " MB";
      };
      const [wasm, data] = await Promise.all([
        fetchWithProgress("yamitsubaki.wasm", build.files["yamitsubaki.wasm"], progress),
        fetchWithProgress("yamitsubaki.data", build.files["yamitsubaki.data"], progress),
      ]);
      Module.wasmBinary = wasm;
      Module.getPreloadedPackage = () => data;
      keepOffline();
      // The content's loader first: it asks the program to wait until the files are in place.
      for (const name of ["yamitsubaki-data.js", "yamitsubaki.js"]) {
        const script = document.createElement("script");
        script.src = name;
        script.async = false;
        document.body.appendChild(script);
      }
    } catch (e) {
      message.textContent = "読み込めませんでした: " + e.message;
      log("loading failed: " + e);
    }
  })();
})();
