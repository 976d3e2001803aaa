// book/live_reload.h — the authors' live reload: when the sheets, the book, the scene files or the art
// change under the running game, the book is imported and checked again and the page on the stage is
// shown anew at the same row, with the route state it was entered with. A book that does not check is
// not taken: the game goes on with the last good one and tells the checker's first problems until the
// files are fixed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "book/content_watcher.h"
#include "state/fade_flags.h"
#include "state/title_statics.h"

namespace platform {
class Engine;
}

namespace book {

struct ReloadOutcome {
  bool looked = false;  // something had changed (or F5): the panel may say something else now
  bool took = false;    // a new book or new scenes are in force
  bool assets = false;  // art or sound files changed: the backend lets go of what it keeps of them
  bool problems = false;
};

class LiveReload {
 public:
  // How many of the checker's problems are told; the rest are counted.
  static constexpr std::size_t kProblemsShown = 6;

  LiveReload(platform::Engine& engine, std::filesystem::path contentDir, ContentWatcher::Mode mode);

  // Before every frame: notes the route state a page is entered with, and reloads on a change.
  ReloadOutcome beforeFrame();
  // F5: imports and checks everything afresh, changed or not.
  ReloadOutcome reloadNow();
  // Acts on the files that changed, now (the watcher is not asked).
  ReloadOutcome reload(const ContentChanges& changes);

  // The lines of the problems panel; empty while the files in force check.
  std::vector<std::string> panel() const;
  ContentWatcher& watcher() { return watcher_; }

 private:
  struct Entry {
    int RootInt = 0;
    int I = 0;
    state::TitleStatics Title;
    state::FadeFlags fades;
  };

  // Either a new book in force, or bookProblems_ saying why not.
  bool reloadBook(bool fromSheets);
  bool reloadScenes();
  void showPageAgain();

  platform::Engine& engine_;
  std::filesystem::path contentDir_;
  ContentWatcher watcher_;
  std::unique_ptr<Entry> entry_;  // of the page on the stage; none before the first load
  std::vector<std::string> bookProblems_;
  std::vector<std::string> sceneProblems_;
};

}  // namespace book
