// The page around the game: loads the program and its content with a progress bar, fetches each
// scene's pictures, sounds and movies before the game loads the scene, keeps progress in IndexedDB,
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
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch((e) => log("offline cache not available: " + e));
  }

  // --- loading, with the bytes known from build.json --------------------------------------------
  async function fetchWithProgress(url, size, progress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status);
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      progress(whole.byteLength);
      return whole;
    }
    const reader = response.body.getReader();
    const buffer = new Uint8Array(size);
    let chunks = [], received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (received + value.length <= size) buffer.set(value, received);
      else chunks.push(value);
      received += value.length;
      progress(value.length);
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

  // --- each scene's files, fetched before the game loads the scene ---------------------------------
  // assets.json lists the files below content/assets that each scene can show or play; the game asks
  // (platform/web/web_scene_files.cpp) until a scene's are in the virtual file system, and loads it then.
  let sceneLists = {};
  const files = new Map();   // file → a promise of what went wrong ("" when it is in)
  const scenes = new Map();  // scene → { done, problems, fetched }

  function fetchFile(file) {
    let got = files.get(file);
    if (!got) {
      got = fetch("assets/" + file.split("/").map(encodeURIComponent).join("/"))
        .then((response) => {
          if (!response.ok) throw new Error("status " + response.status);
          return response.arrayBuffer();
        })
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
      navigator.storage.persist().then((kept) =>
        log(kept ? "progress: the browser keeps it" : "progress: the browser may clear it when short of space"));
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

  // A hidden page stops the game's frames, and so the movie's time: its video waits too, and the next
  // frame after the page is shown again starts it.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") for (const movie of movies.values()) movie.video.pause();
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
    yamiKeepAwake: keepAwake,
    yamiShowingGame() {
      cover.style.display = "none";
      canvas.focus();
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
      const total = build.files["yamitsubaki.wasm"] + build.files["yamitsubaki.data"];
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
