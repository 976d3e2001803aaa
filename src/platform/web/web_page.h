// platform/web/web_page.h — the game's side of its web page (web/shell/): the frame loop paced by the
// page's animation frames, the progress store's folder in the browser's storage, and the page told
// when the game is showing.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform::web {

// The folder the page mounts on IndexedDB and fills from it before the game starts.
inline const std::filesystem::path kProgressFolder = "/progress";

// Calls `step` once per animation frame until it returns false; returns at once (the page keeps the
// program alive between frames).
void runEveryFrame(std::function<bool()> step);
// No animation frame calls it until resumeFrames(); the page's own timers go on.
void pauseFrames();
void resumeFrames();

// Copies the progress folder to IndexedDB now (after a save; the page does it again when hidden).
void keepProgress();

// The page's size in CSS pixels: the window is made as large, and the browser's pixel ratio makes its
// canvas sharp on a phone.
int pageWidth();
int pageHeight();

// The first frame is on the canvas: the page takes its loading screen away.
void showingGame();

// The browser downloads the file at `file` of the program's file system, named `name`.
void offerDownload(const std::filesystem::path& file, const std::string& name);
// The browser's file chooser opens; the file chosen is written to `file` and the page calls the
// program's yami_web_import_saves with its name.
void chooseUpload(const std::filesystem::path& file);

}  // namespace platform::web
