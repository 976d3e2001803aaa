// book/live_reload.h — the authors' live reload: when the sheets, the book, the translation, the scene
// files or the art change under the running game, the book is imported and checked again (its
// translation imported against it) and the page on the stage is shown anew at the same row, with the
// route state it was entered with. A book that does not check is
// not taken: the game goes on with the last good one and tells the checker's first problems until the
// files are fixed.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "book/book_check.h"
#include "book/content_watcher.h"
#include "state/fade_flags.h"
#include "state/title_statics.h"

namespace platform {
class ChangeNotice;
class Engine;
}  // namespace platform

namespace book {

struct ReloadOutcome {
  bool looked = false;  // something had changed (or F5): the panel may say something else now
  bool took = false;    // a new book or new scenes are in force
  bool assets = false;  // art or sound files changed: the backend lets go of what it keeps of them
  bool problems = false;
};

struct LiveReloadOptions {
  // The system's word on changed files; none: the files are polled once a second.
  platform::ChangeNotice* notice = nullptr;
  // Whether a book imported from the sheets is written to book1.json; an installed game's content is not
  // the authors' to write, and there the book is kept in memory only (see contentWritable).
  bool writeBook = true;
  // How the book is checked before it is taken.
  CheckOptions check;
  // The window's font and boxes to measure the texts with, asked for at the first check rather than
  // made at the start, which need not wait for them; none, or null from it: as `check` says.
  std::function<TextFit*()> textFit;
};

// Whether the game may write into `contentDir`: the folder, and book1.json when it is there.
bool contentWritable(const std::filesystem::path& contentDir);

class LiveReload {
 public:
  using Clock = ContentWatcher::Clock;
  // How many of the checker's problems are told; the rest are counted.
  static constexpr std::size_t kProblemsShown = 6;

  LiveReload(platform::Engine& engine, std::filesystem::path contentDir, const LiveReloadOptions& options,
             Clock::time_point now = Clock::now());

  // Before every frame: notes the route state a page is entered with, and reloads on a change.
  ReloadOutcome beforeFrame(Clock::time_point now = Clock::now());
  // F5: imports and checks everything afresh, changed or not.
  ReloadOutcome reloadNow(Clock::time_point now = Clock::now());
  // Acts on the files that changed, now (the watcher is not asked).
  ReloadOutcome reload(const ContentChanges& changes);

  // The lines of the problems panel; empty while the files in force check.
  std::vector<std::string> panel() const;
  // The warnings of the book last checked, taken or not, told in a colour of their own below the
  // problems; empty when it has none.
  std::vector<std::string> warningPanel() const;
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
  // The translation laid on the book in force: from book-en/ where it is there, else book1.en.json.
  bool reloadTranslation();
  bool reloadScenes();
  void showPageAgain();

  platform::Engine& engine_;
  std::filesystem::path contentDir_;
  LiveReloadOptions options_;
  ContentWatcher watcher_;
  std::unique_ptr<Entry> entry_;  // of the page on the stage; none before the first load
  std::vector<std::string> bookProblems_;
  std::vector<std::string> bookWarnings_;
  std::vector<std::string> translationProblems_;
  std::vector<std::string> sceneProblems_;
};

}  // namespace book
