// yamitsubaki-run: the game without a window, driven by a script, printing its state as JSON.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/exit_signals.h"
#include "app/saves_job.h"
#include "game/language_option.h"
#include "game/page_start.h"
#include "game/store_location.h"
#include "platform/content_error.h"
#include "platform/language.h"
#include "platform/sqlite_store.h"
#include "runner/headless_session.h"
#include "runner/script_runner.h"

namespace {

constexpr std::string_view kUsage =
    R"(usage: yamitsubaki-run [--content DIR] [--book FILE] [--store FILE] [--start SCENE]
                       [--dt SECONDS] [--script FILE] [--preferences FILE] [--lang ja|en]
                       [--route ROUTE (--row N | --chapter N)] [--heroine HEROINE]
       yamitsubaki-run [--store FILE] [--preferences FILE] (--export-saves FILE | --import-saves FILE)

Runs the game without a window. The script (from --script, else standard input) has one command a line;
# starts a comment.
  frames N            run N frames (at most 1000000 at a time)
  wait S              run ceil(S / dt) frames (likewise at most 1000000)
  key NAME            press a key as the player would: space, enter or right turn the page unless a
                      panel covers it (space and enter skip a movie); escape opens or closes the menu
                      on a story page, skips a movie, closes the gallery's picture, goes back from
                      the gallery and the flower screen, and elsewhere asks whether to quit; left or
                      pageup go back a page, pagedown turns it, h hides the text box, l opens the
                      history, up and down scroll it; tab switches skip on and off, a auto-reading;
                      ctrl+NAME presses it with Ctrl held (ctrl+w)
  hold ctrl           hold Ctrl down: skip the pages read before, until release ctrl
  release ctrl        let Ctrl go
  tap X Y             tap the canvas point (X, Y), origin at the centre, y up (tap 0 -330): it presses
                      what is on top there, as a click in the window would
  wheel N             N steps of the mouse wheel, up for N > 0 (back a page, else the history) and
                      down for N < 0 (the page turns)
  press HANDLER       click the first active button bound to HANDLER (press BTN.NextPage)
  action NAME         do what the keys bound to NAME do (advance, back, menu, history, skip, auto, …)
  call HANDLER        run HANDLER on the handler object of the scene's first button bound to it
  type OBJECT TEXT    set the text of the one-line input on OBJECT and fire its edit events
  set NAME VALUE      set a process-wide value (set Main.I 134, set Title.ProBool true)
  store KEY VALUE     write the progress store (an integer, true or false) and save
  load SCENE          request a scene load
  save N              save the story page showing into slot N (1 to 60 the player's, 0 the auto-save,
                      -1 the quick save); an error where the page offers no save
  restore N           open slot N's page as it was entered; an error for an empty slot or no slot
  quicksave           save -1
  quickload           restore -1
  language CODE       show the game in CODE, ja or en, as 設定's 言語 does (the page stays as it is;
                      kept in --preferences where given)
  dump                print the state as one line of JSON (with skip and auto: whether skip or
                      auto-reading is on; history: the pages in the history; preferences; saves:
                      the slots, only where there are any; language: ja or en, once it is not
                      Japanese or was switched)

Options:
  --content DIR   content folder (default: the bundled content)
  --book FILE     scenario book to use instead of the content's book1.json
  --store FILE    SQLite progress store file (default: in memory, nothing kept); a regular file or a new
                  one, not another program's database
  --start SCENE   first scene (default: the start-up scene of settings.json)
  --dt SECONDS    frame time of every frame (default 1/60)
  --script FILE   script file (default: standard input)
  --preferences FILE  the player's preferences file, read and written (default: none, the defaults
                  kept for the run only)
  --lang ja|en    the language of the game's own texts and the story's for this run (default: the
                  preferences'; else Japanese), the story from the content's language book
                  book1.en.json where it has a text; the preferences file keeps its own
  --route ROUTE   start on a page of ROUTE (MTR, MHM, MEK, AYM, NNN, TEA, YKM, GRD or prologue) with the
                  state a reader would have there, instead of --start; the first frame shows it
  --row N         … the page of row N of the route's sheet (from 0); the chapter value is that row's,
                  and the music and fade flags those of a reader who read there from the chapter's
                  start (the first option at each choice)
  --chapter N     … the first page of chapter N of a heroine route (1 to 7); chapter 1 begins, as on
                  the title screen, with the shared prologue
  --heroine H     the heroine the prologue is read for (MTR, MHM, MEK, AYM or NNN), as her first day
                  is chosen on the title: --route prologue needs it (--route prologue --heroine MTR
                  --row 31), and no other route takes it
  --export-saves FILE  write the saves file of the store (its saved games, pages read, place to come
                  back to, the preferences and, for information, the progress) and exit
  --import-saves FILE  merge a saves file into the store and exit, as the game does: the newer game
                  keeps each slot, the older moves to a free one; the progress is never written; a
                  damaged, foreign or newer file, or a progress store, is refused and nothing changes

Exit status: 0 done, 1 the saves file could not be written, 2 bad arguments (a saves file or store
refused), 3 script error, 4 content error.
)";

// What the person running the script must see at once, not only in a later dump's log.
class StderrNotices final : public platform::Log {
 protected:
  // On standard error and under the program's name, like main's own messages, so that standard
  // output carries nothing but what the script prints and a tool can read it as JSON.
  void writeLine(std::string_view line) override { std::cerr << "yamitsubaki-run: " << line << '\n'; }
};

}  // namespace

// Settles the arguments and a possible saves job first, then builds the session and plays the
// script in it. Every way out but a signal is a plain return, so the session is always taken apart
// by its destructors, unlike the game in a window.
int main(int argc, char** argv) {
  // The first object in main and so the last to go: the session starts and ends within its life.
  // Threads started later inherit the blocked signals, which leaves them to the waiting thread.
  // Ctrl+C is SIGINT, number 2, and ends the run with status 130.
  app::ExitSignals signals;
  app::CommandLine line(
      argc, argv,
      {"--content", "--book", "--store", "--start", "--dt", "--script", "--preferences", "--lang", "--route",
       "--row", "--chapter", "--heroine", app::kExportSaves, app::kImportSaves},
      {"--help"});
  if (!line.error().empty()) {
    std::cerr << "yamitsubaki-run: " << line.error() << "\n\n" << kUsage;
    return runner::kBadArguments;
  }
  if (line.flag("--help")) {
    std::cout << kUsage;
    return runner::kDone;
  }
  double dt = 1.0 / 60.0;
  if (auto text = line.value("--dt")) {
    // stod throws both for a text that is no number and for one out of range. Those and the throw
    // below end in the same handler, so there is one message for every bad value.
    try {
      std::size_t used = 0;
      dt = std::stod(*text, &used);
      // `used` must cover the whole text: "0.5s" stops after 3 of its 4 characters and is refused.
      // The test is written !(dt > 0) because every comparison with NaN is false: "nan" is caught
      // this way, where dt <= 0 would let it through. "inf" fails the upper limit.
      if (used != text->size() || !(dt > 0) || dt > 10) throw std::invalid_argument("dt");
    } catch (const std::exception&) {
      std::cerr << "yamitsubaki-run: --dt must be a frame time in seconds, above 0 and at most 10, got \""
                << *text << "\"\n";
      return runner::kBadArguments;
    }
  }
  // Stays closed without --script; the choice of input further down goes by that.
  std::ifstream scriptFile;
  if (auto path = line.value("--script")) {
    scriptFile.open(*path);
    if (!scriptFile) {
      std::cerr << "yamitsubaki-run: cannot read the script " << *path << '\n';
      return runner::kBadArguments;
    }
  }

  game::ProgramOptions options;
  options.contentDir = line.value("--content").value_or(game::defaultContentDir(YAMI_CONTENT_DIR));
  if (auto book = line.value("--book")) options.book = *book;
  // No default path is looked up here, nor for the preferences: a scripted run leaves the player's
  // own progress and settings alone unless the files are named.
  if (auto store = line.value("--store")) options.store = *store;
  // Declared outside the try block because `options` carries a pointer to it: it must live as long
  // as the session built from them.
  StderrNotices notices;
  options.storeNotices = &notices;
  if (auto start = line.value("--start")) options.startScene = *start;
  if (auto preferences = line.value("--preferences")) options.preferences = *preferences;
  // Left empty without --lang, so that the preferences decide. `language` has a meaning only when
  // languageProblem returned no message.
  if (auto code = line.value("--lang")) {
    platform::Language language{};
    if (auto problem = game::languageProblem("--lang", *code, language)) {
      std::cerr << "yamitsubaki-run: " << *problem << '\n';
      return runner::kBadArguments;
    }
    options.language = language;
  }
  if (app::savesJobAsked(line)) {
    StderrNotices jobLog;
    // Here --lang and --book count among the options of playing too. The job branches off before
    // the page options are checked, so it learns of a --route or --row through this list alone.
    const std::vector<std::string> play = {"--book", "--start",   "--dt",      "--script", "--route",
                                           "--row",  "--chapter", "--heroine", "--lang"};
    return *app::runSavesJob(line, {options.store, options.preferences, play}, "yamitsubaki-run", jobLog);
  }
  game::PageStart page;
  // Run without --route as well, to judge a --row, --chapter or --heroine given alone. Whether the
  // page exists is not known yet: openPage finds that out and throws BadPageStart.
  if (auto problem = game::pageStartProblem(line.value("--route"), line.value("--row"),
                                            line.value("--chapter"), line.value("--heroine"), page)) {
    std::cerr << "yamitsubaki-run: " << *problem << '\n';
    return runner::kBadArguments;
  }
  if (line.value("--route") && options.startScene) {
    std::cerr << "yamitsubaki-run: --route and --start both say where to begin; give one\n";
    return runner::kBadArguments;
  }
  try {
    // Built inside the try block, because loading the content and opening the store can both fail,
    // and the handlers below give each its own exit status.
    runner::HeadlessSession session(options);
    // Progress that could not be saved yet, the pages read and the page the day is on are written before a
    // signal ends the run.
    const app::ExitSignals::Flush flush(signals, [&session] {
      // Runs on the signal thread while ExitSignals holds its mutex. The Flush is declared after
      // the session and so is destroyed first, and its destructor waits for that same mutex: the
      // session cannot disappear in the middle of this call.
      session.program().store().save();
      session.program().readingStore().flush();  // the store's own lock keeps it from the game's thread
    });
    // Needs the engine's list of scenes, so it cannot be checked with the other arguments.
    // Returning here destroys the Flush and then the session, in that order.
    if (options.startScene && !session.engine().scenes().exists(*options.startScene)) {
      std::cerr << "yamitsubaki-run: --start: no scene named \"" << *options.startScene << "\" in "
                << (options.contentDir / "scenes").string() << '\n';
      return runner::kBadArguments;
    }
    // Before the script runner is made, so the script's first command already finds the chosen
    // page.
    if (line.value("--route")) game::openPage(session.program(), page);
    runner::ScriptRunner script(session, dt, std::cout);
    // Without --script the commands come from standard input and can be piped in. The cast brings
    // the file stream to the type of std::cin, as a conditional needs one type for both arms. The
    // script's faults go to standard error, apart from the dumps.
    const int status =
        script.run(scriptFile.is_open() ? static_cast<std::istream&>(scriptFile) : std::cin, std::cerr);
    // Closed where the script ended: the pages read and the page the day was on are kept.
    session.program().reader().keep();
    // Returned only after keep, and whatever its value: a script that failed halfway also keeps
    // what was read up to there.
    return status;
  } catch (const platform::ContentError& e) {
    std::cerr << e.what() << '\n';
    return runner::kContentError;
  } catch (const platform::StoreRefused& e) {
    // The message can name --store because a store file is used here only when that option gave
    // one.
    std::cerr << "yamitsubaki-run: --store: " << e.what() << '\n';
    return runner::kBadArguments;
  } catch (const game::BadPageStart& e) {
    std::cerr << "yamitsubaki-run: " << e.what() << '\n';
    return runner::kBadArguments;
  }
}
