#include "book/live_reload.h"

#include <unistd.h>

#include <system_error>

#include "book/book_check.h"
#include "book/book_json.h"
#include "book/language_book_json.h"
#include "book/problem_source.h"
#include "book/sheet_files.h"
#include "book/translation_import.h"
#include "platform/content_error.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene_library.h"
#include "scenario/book_loader.h"
#include "scenario/routes.h"
#include "scenario/scenario_book.h"
#include "state/process_state.h"
#include "state/settings.h"

namespace book {

namespace {

bool routeScene(const std::string& scene) {
  for (const scenario::Route& route : scenario::kRoutes)
    if (route.scene == scene) return true;
  return false;
}

}  // namespace

// "book/1_MTR.csv:123: " for a problem of a row of a sheet read from its export: where the author
// edits it. Empty for a book read from book1.json.
bool contentWritable(const std::filesystem::path& contentDir) {
  std::error_code ec;
  const std::filesystem::path file = contentDir / "book1.json";
  return access(contentDir.c_str(), W_OK) == 0 &&
         (!std::filesystem::exists(file, ec) || access(file.c_str(), W_OK) == 0);
}

LiveReload::LiveReload(platform::Engine& engine, std::filesystem::path contentDir,
                       const LiveReloadOptions& options, Clock::time_point now)
    : engine_(engine),
      contentDir_(std::move(contentDir)),
      options_(options),
      watcher_(contentDir_, options.notice, now) {}

ReloadOutcome LiveReload::beforeFrame(Clock::time_point now) {
  ReloadOutcome outcome = reload(watcher_.poll(now));
  // What the page about to be made is entered with: shown again after a reload, it is entered the same
  // way, whatever its own commands did to the state since.
  if (engine_.loadPending()) {
    const state::ProcessState& state = state::of(engine_);
    entry_ = std::make_unique<Entry>(Entry{state.Main.RootInt, state.Main.I, state.Title, state.fades});
  }
  return outcome;
}

ReloadOutcome LiveReload::reloadNow(Clock::time_point now) {
  watcher_.scan(now);  // what is on disk now is what this reload takes
  std::error_code ec;
  const bool sheets = std::filesystem::is_directory(contentDir_ / "book", ec);
  return reload({.sheets = sheets, .book = !sheets, .scenes = true, .assets = true});
}

ReloadOutcome LiveReload::reload(const ContentChanges& changes) {
  ReloadOutcome outcome;
  if (!changes.any()) return outcome;
  outcome.looked = true;
  outcome.assets = changes.assets;
  const bool book = (changes.sheets || changes.book) && reloadBook(changes.sheets);
  const bool translation = (changes.translations || book) && reloadTranslation();
  const bool scenes = changes.scenes && reloadScenes();
  outcome.took = book || translation || scenes;
  // Only story pages show the book; new scene files change whatever screen is up.
  if (scenes || ((book || translation) && routeScene(engine_.sceneName()))) showPageAgain();
  outcome.problems = !bookProblems_.empty() || !translationProblems_.empty() || !sceneProblems_.empty();
  return outcome;
}

bool LiveReload::reloadBook(bool fromSheets) {
  platform::Log& log = engine_.log();
  const std::filesystem::path jsonFile = contentDir_ / "book1.json";
  std::shared_ptr<const scenario::Entity_Sheet> book;
  try {
    book = fromSheets ? std::make_shared<const scenario::Entity_Sheet>(importBook(contentDir_ / "book"))
                      : scenario::loadBook(jsonFile);
  } catch (const platform::ContentError& e) {
    bookProblems_ = {e.what()};
    bookWarnings_.clear();
    log.write(std::string("live reload: the book was not taken: ") + e.what());
    return false;
  }
  CheckOptions check = options_.check;
  if (options_.textFit)
    if (TextFit* fit = options_.textFit()) check.textFit = fit;
  // The pages a moved row moved are told against the book in force, which the author last saw.
  std::shared_ptr<const scenario::Entity_Sheet> built = state::of(engine_).Main.Es;
  if (!built && fromSheets) {
    try {
      built = scenario::loadBook(jsonFile);
    } catch (const platform::ContentError&) {
      // Nothing to compare with: only where the rows moved is told.
    }
  }
  if (check.builtBook == nullptr) check.builtBook = built.get();
  const CheckReport report = checkBook(*book, check);
  // Where the author edits each problem: the sheet's export and its row, when the book came from them.
  ProblemSources sources(*book, contentDir_ / "book");
  auto where = [&](const Problem& problem) { return fromSheets ? sources.prefix(problem) : std::string(); };
  bookWarnings_.clear();
  for (const Problem& problem : report.problems) {
    if (problem.severity != Severity::Warning) continue;
    if (bookWarnings_.size() == kProblemsShown) {
      bookWarnings_.push_back("… and " +
                              std::to_string(report.warnings() - static_cast<int>(kProblemsShown)) +
                              " more (yamitsubaki-book check lists them all)");
      break;
    }
    bookWarnings_.push_back(where(problem) + problem.text());
  }
  if (!report.ok()) {
    bookProblems_.clear();
    for (const Problem& problem : report.problems) {
      if (problem.severity != Severity::Error) continue;
      if (bookProblems_.size() == kProblemsShown) break;
      bookProblems_.push_back(where(problem) + problem.text());
    }
    bookProblems_.push_back(report.summary());
    log.write("live reload: the book does not check (" + report.summary() + "); the last good one stays");
    return false;
  }
  bookProblems_.clear();
  if (fromSheets) {
    // An installed game's content is not the authors' to write: there the book lives in memory only,
    // and so it does when the file cannot be written after all.
    if (!options_.writeBook) {
      log.write(
          "live reload: imported book/; the content folder is not writable, so the book is kept in "
          "memory and " +
          jsonFile.string() + " stays as it is");
    } else {
      try {
        saveBook(jsonFile, *book);
        log.write("live reload: imported book/ into " + jsonFile.string());
      } catch (const std::exception& e) {
        log.write(std::string("live reload: imported book/, kept in memory: ") + e.what());
      }
      watcher_.settle("book1.json");  // the game's own write is no change of the authors'
    }
  } else {
    log.write("live reload: read " + jsonFile.string());
  }
  engine_.resources().put<scenario::Entity_Sheet>("book1", book);
  state::of(engine_).Main.Es = book;
  return true;
}

bool LiveReload::reloadTranslation() {
  const std::string code(platform::languageCode(platform::Language::English));
  const std::filesystem::path bookFile = contentDir_ / "book1.json";
  try {
    const std::shared_ptr<const scenario::Entity_Sheet> book = scenario::loadScenarioBook(engine_);
    LanguageBookToCheck checked =
        languageBookToCheck(bookFile, *book, code, state::settings(engine_).clearPassword);
    for (const std::string& warning : checked.warnings) engine_.log().write("live reload: " + warning);
    // Nothing there at all: the content folder itself went away, as it does while it is moved.
    if (!checked.found) return false;
    if (checked.fromSheets && checked.stale && options_.writeBook) {
      try {
        saveLanguageBook(languageBookFile(bookFile, code), checked.book);
        watcher_.settle(languageBookFile(bookFile, code).filename().string());
      } catch (const std::exception& e) {
        engine_.log().write(std::string("live reload: the translation is kept in memory: ") + e.what());
      }
    }
    engine_.resources().put<scenario::LanguageBook>(
        "book1." + code, std::make_shared<const scenario::LanguageBook>(std::move(checked.book)));
  } catch (const platform::ContentError& e) {
    translationProblems_ = {e.what()};
    engine_.log().write(std::string("live reload: the translation was not taken: ") + e.what());
    return false;
  }
  translationProblems_.clear();
  engine_.log().write("live reload: read the translation (" + code + ")");
  return true;
}

bool LiveReload::reloadScenes() {
  try {
    const platform::SceneInstance* scene = engine_.scene();
    engine_.scenes().reloadAll(scene != nullptr ? &scene->prototype() : nullptr);
  } catch (const platform::ContentError& e) {
    sceneProblems_ = {e.what()};
    engine_.log().write(std::string("live reload: the scenes were not taken: ") + e.what());
    return false;
  }
  sceneProblems_.clear();
  engine_.log().write("live reload: read the scene files");
  return true;
}

void LiveReload::showPageAgain() {
  const std::string& scene = engine_.sceneName();
  if (scene.empty() || engine_.loadPending()) return;  // the next load takes the new files anyway
  if (entry_ && routeScene(scene)) {
    state::ProcessState& state = state::of(engine_);
    state.Main.RootInt = entry_->RootInt;
    state.Main.I = entry_->I;
    state.Title = entry_->Title;
    state.fades = entry_->fades;
  }
  engine_.loadScene(scene);
}

std::vector<std::string> LiveReload::warningPanel() const {
  std::vector<std::string> lines;
  if (bookWarnings_.empty()) return lines;
  lines.push_back(bookProblems_.empty() ? "The book is taken, with warnings:" : "Its warnings:");
  const std::string folder = (contentDir_ / "").string();
  for (std::string line : bookWarnings_) {
    for (auto at = line.find(folder); at != std::string::npos; at = line.find(folder, at))
      line.erase(at, folder.size());
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> LiveReload::panel() const {
  if (bookProblems_.empty() && translationProblems_.empty() && sceneProblems_.empty()) return {};
  std::vector<std::string> lines{
      "The changed files are not taken; the game goes on with the last good ones:"};
  // Files are named from the content folder on, which the author knows; the log has the whole path.
  const std::string folder = (contentDir_ / "").string();
  for (const auto* problems : {&bookProblems_, &translationProblems_, &sceneProblems_})
    for (std::string line : *problems) {
      for (auto at = line.find(folder); at != std::string::npos; at = line.find(folder, at))
        line.erase(at, folder.size());
      lines.push_back(std::move(line));
    }
  lines.push_back("Fix the file and save it (or press F5) to reload.");
  return lines;
}

}  // namespace book
