// The command lines of the four programs: what each says on the first line of standard error, and
// the status it exits with, for bad, missing, unknown and conflicting arguments and for --help. The
// man pages are made from --help, so its first line is held too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

// One row is one run of one program: what to type and what must come back. Rows are filled in by
// position, so the fields' order is part of the table below, and a new field has to go in at the
// matching place in each row. The strings are plain pointers to literals, which live as long as
// the process, so rows can be copied freely.
struct CommandLineCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits and underscores only; GoogleTest refuses other names. Each begins with Game,
  // Run, Book or Assets, after the program it runs.
  const char* name;
  // The test changes directory before it runs this, so a relative path with a slash would be
  // looked up in the temporary directory and not found. The macros given here must expand to
  // string literals, because some rows join one to the text around it.
  const char* program;  // the executable's path
  // Pasted into a shell command as it stands, not split into an argument list. A row may therefore
  // redirect output or chain a second program with &&, as GameImportSavesItExported does to make
  // the file it then imports. Anything the shell treats specially needs quoting here.
  const char* arguments;
  // In the table 2 goes with a command line or input file that is turned down, 1 with the export
  // that cannot be written, and 0 with a job done or help shown. For a chained row it is the
  // second program's status, unless the first one fails: then && stops there and the first one's
  // status is what comes back.
  int status;
  // The whole line is compared, program prefix and quotes included, so rewording a message in a
  // program means changing its row too. The yamitsubaki-assets rows expect no prefix.
  const char* firstErrorLine;   // "" when nothing goes to standard error; null: something, unchecked
  // In a chained row the first program's output is sent to /dev/null, so that the line compared
  // here is the second program's and not the first one's report.
  const char* firstOutputLine;  // checked only where not null
};

// Gives the text before the first newline, without the newline itself, which is why the expected
// lines in the table carry none.
std::string firstLine(const std::string& text) {
  // With no newline in the text, find gives npos and substr then takes everything, so an
  // unfinished line is still returned whole. Empty text gives an empty string, which is what a row
  // with "" compares equal to.
  return text.substr(0, text.find('\n'));
}

// Several rows pin down which fault is reported when there are two, or how an option takes its
// value. The game stops at the first bad argument: "--bogus --help" exits with 2, while "--frames
// 2 --help --no-reload" shows the help and exits with 0. An option takes the next word whatever it
// looks like, so "--frames --help" complains of the value "--help". The book tool differs: "check
// -o out.txt --help" shows the help although check takes no -o.
const std::vector<CommandLineCase> kCases = {
    // The game: its options end before the display is looked for.
    {"GameUnknownOption", YAMI_GAME_EXE, "--bogus", 2, "yamitsubaki: unknown argument \"--bogus\"", nullptr},
    {"GameUnknownLanguage", YAMI_GAME_EXE, "--lang fr", 2,
     "yamitsubaki: --lang must be \"ja\" (Japanese) or \"en\" (English), got \"fr\"", nullptr},
    {"RunUnknownLanguage", YAMI_RUN_EXE, "--lang EN", 2,
     "yamitsubaki-run: --lang must be \"ja\" (Japanese) or \"en\" (English), got \"EN\"", nullptr},
    {"RunLanguageWithoutValue", YAMI_RUN_EXE, "--lang", 2, "yamitsubaki-run: --lang needs a value", nullptr},
    {"GameShortOption", YAMI_GAME_EXE, "-h", 2, "yamitsubaki: unknown argument \"-h\"", nullptr},
    {"GameStrayWord", YAMI_GAME_EXE, "stray", 2, "yamitsubaki: unknown argument \"stray\"", nullptr},
    {"GameEndOfOptions", YAMI_GAME_EXE, "--", 2, "yamitsubaki: unknown argument \"--\"", nullptr},
    {"GameUnknownBeforeAMissingValue", YAMI_GAME_EXE, "--bogus --content", 2,
     "yamitsubaki: unknown argument \"--bogus\"", nullptr},
    {"GameMissingValue", YAMI_GAME_EXE, "--frames 3 --content", 2, "yamitsubaki: --content needs a value",
     nullptr},
    {"GameOptionTakenAsValue", YAMI_GAME_EXE, "--frames --help", 2,
     "yamitsubaki: --frames must be a whole number above 0, got \"--help\"", nullptr},
    {"GameZeroFrames", YAMI_GAME_EXE, "--frames 0", 2,
     "yamitsubaki: --frames must be a whole number above 0, got \"0\"", nullptr},
    {"GameFramesNotANumber", YAMI_GAME_EXE, "--frames 3x", 2,
     "yamitsubaki: --frames must be a whole number above 0, got \"3x\"", nullptr},
    {"GameScriptUnreadable", YAMI_GAME_EXE, "--script /nonexistent/script.txt", 2,
     "yamitsubaki: cannot read the script /nonexistent/script.txt", nullptr},
    {"GameRowWithoutRoute", YAMI_GAME_EXE, "--row 3", 2, "yamitsubaki: --row needs --route", nullptr},
    {"GameRouteAndStart", YAMI_GAME_EXE, "--route MTR --row 3 --start Title", 2,
     "yamitsubaki: --route and --start both say where to begin; give one", nullptr},
    {"GameRowAndChapter", YAMI_GAME_EXE, "--route MTR --row 3 --chapter 1", 2,
     "yamitsubaki: --row and --chapter both say where to start; give one", nullptr},
    {"GameHelp", YAMI_GAME_EXE, "--help", 0, "",
     "usage: yamitsubaki [--content DIR] [--store FILE] [--start SCENE] [--script FILE] [--frames N]"},
    {"GameHelpAmongOthers", YAMI_GAME_EXE, "--frames 2 --help --no-reload", 0, "",
     "usage: yamitsubaki [--content DIR] [--store FILE] [--start SCENE] [--script FILE] [--frames N]"},
    // The saves file: a job done without a window, then the game ends.
    {"GameExportSaves", YAMI_GAME_EXE, "--export-saves saves.db", 0, "",
     "yamitsubaki: wrote the saves to saves.db"},
    {"GameImportSavesItExported", YAMI_GAME_EXE,
     "--export-saves saves.db >/dev/null && " YAMI_GAME_EXE " --store other.db --import-saves saves.db", 0,
     "", "yamitsubaki: imported saves.db: 0 saved games taken, 0 pages read added"},
    {"GameImportSavesMissing", YAMI_GAME_EXE, "--import-saves missing.db", 2,
     "yamitsubaki: --import-saves: saves file missing.db is not there; nothing was imported", nullptr},
    {"GameImportSavesNotAFile", YAMI_GAME_EXE, "--import-saves /dev/null", 2,
     "yamitsubaki: --import-saves: saves file /dev/null is a device; nothing was imported", nullptr},
    {"GameImportSavesFromAProgressStore", YAMI_GAME_EXE,
     "--store progress.db --export-saves saves.db >/dev/null && " YAMI_GAME_EXE " --import-saves progress.db",
     2,
     "yamitsubaki: --import-saves: saves file progress.db: it is a progress store, not a saves file (a "
     "progress store is named with --store); nothing was imported",
     nullptr},
    {"GameSavesFileAsStore", YAMI_GAME_EXE,
     "--export-saves saves.db >/dev/null && " YAMI_GAME_EXE " --store saves.db --export-saves out.db", 2,
     "yamitsubaki: --store: progress store saves.db is a saves file, not a progress store; bring its games "
     "in with "
     "--import-saves saves.db, and name a progress store with --store",
     nullptr},
    {"GameExportAndImportSaves", YAMI_GAME_EXE, "--export-saves a.db --import-saves b.db", 2,
     "yamitsubaki: --export-saves and --import-saves are a job each; give one", nullptr},
    {"GameExportSavesWithPlay", YAMI_GAME_EXE, "--export-saves saves.db --frames 3", 2,
     "yamitsubaki: --export-saves does its job and exits; it takes no --frames", nullptr},
    {"GameExportSavesUnwritable", YAMI_GAME_EXE, "--export-saves /nonexistent/saves.db", 1, nullptr, nullptr},
    {"GameHelpAfterABadOne", YAMI_GAME_EXE, "--bogus --help", 2, "yamitsubaki: unknown argument \"--bogus\"",
     nullptr},

    // The runner.
    {"RunUnknownOption", YAMI_RUN_EXE, "--frames 3", 2, "yamitsubaki-run: unknown argument \"--frames\"",
     nullptr},
    {"RunStrayWord", YAMI_RUN_EXE, "script.txt", 2, "yamitsubaki-run: unknown argument \"script.txt\"",
     nullptr},
    {"RunMissingValue", YAMI_RUN_EXE, "--dt", 2, "yamitsubaki-run: --dt needs a value", nullptr},
    {"RunBadFrameTime", YAMI_RUN_EXE, "--dt 0", 2,
     "yamitsubaki-run: --dt must be a frame time in seconds, above 0 and at most 10, got \"0\"", nullptr},
    {"RunFrameTimeTooLong", YAMI_RUN_EXE, "--dt 11", 2,
     "yamitsubaki-run: --dt must be a frame time in seconds, above 0 and at most 10, got \"11\"", nullptr},
    {"RunScriptUnreadable", YAMI_RUN_EXE, "--script /nonexistent/script.txt", 2,
     "yamitsubaki-run: cannot read the script /nonexistent/script.txt", nullptr},
    {"RunHeroineWithoutPrologue", YAMI_RUN_EXE, "--route MTR --row 1 --heroine MTR", 2,
     "yamitsubaki-run: --heroine is for --route prologue only: MTR is read for itself", nullptr},
    {"RunRouteAndStart", YAMI_RUN_EXE, "--route MTR --chapter 1 --start Title", 2,
     "yamitsubaki-run: --route and --start both say where to begin; give one", nullptr},
    {"RunGroupedShortOptions", YAMI_RUN_EXE, "-abc", 2, "yamitsubaki-run: unknown argument \"-abc\"",
     nullptr},
    {"RunSwitchGivenAValue", YAMI_RUN_EXE, "--help=yes", 2,
     "yamitsubaki-run: unknown argument \"--help=yes\"", nullptr},
    {"RunEndOfOptionsThenAWord", YAMI_RUN_EXE, "-- script.txt", 2, "yamitsubaki-run: unknown argument \"--\"",
     nullptr},
    {"RunEndOfOptionsAsAValue", YAMI_RUN_EXE, "--start -- --bogus", 2,
     "yamitsubaki-run: unknown argument \"--bogus\"", nullptr},
    {"RunExportAndImportSaves", YAMI_RUN_EXE,
     "--store p.db --export-saves saves.db >/dev/null && " YAMI_RUN_EXE " --import-saves saves.db", 0, "",
     "yamitsubaki-run: imported saves.db: 0 saved games taken, 0 pages read added"},
    {"RunImportSavesWithAFrameTime", YAMI_RUN_EXE, "--import-saves saves.db --dt 0.5", 2,
     "yamitsubaki-run: --import-saves does its job and exits; it takes no --dt", nullptr},
    {"RunImportSavesMissing", YAMI_RUN_EXE, "--import-saves missing.db", 2,
     "yamitsubaki-run: --import-saves: saves file missing.db is not there; nothing was imported", nullptr},
    {"RunSavesFileAsStore", YAMI_RUN_EXE,
     "--export-saves saves.db >/dev/null && " YAMI_RUN_EXE " --store saves.db", 2,
     "yamitsubaki-run: --store: progress store saves.db is a saves file, not a progress store; bring its "
     "games "
     "in with --import-saves saves.db, and name a progress store with --store",
     nullptr},
    {"RunHelp", YAMI_RUN_EXE, "--help", 0, "",
     "usage: yamitsubaki-run [--content DIR] [--book FILE] [--store FILE] [--start SCENE]"},

    // The book tool: a command and one file or folder besides its options.
    {"BookNoCommand", YAMI_BOOK_EXE, "", 2, "yamitsubaki-book: no command given", nullptr},
    {"BookUnknownCommand", YAMI_BOOK_EXE, "draw", 2, "yamitsubaki-book: unknown command \"draw\"", nullptr},
    {"BookUnknownOption", YAMI_BOOK_EXE, "check --bogus", 2, "yamitsubaki-book: unknown option \"--bogus\"",
     nullptr},
    {"BookUnknownShortOption", YAMI_BOOK_EXE, "check -x", 2, "yamitsubaki-book: unknown option \"-x\"",
     nullptr},
    {"BookGroupedShortOptions", YAMI_BOOK_EXE, "check -xyz", 2, "yamitsubaki-book: unknown option \"-xyz\"",
     nullptr},
    {"BookMissingOutput", YAMI_BOOK_EXE, "import -o", 2, "yamitsubaki-book: -o needs a value", nullptr},
    {"BookMissingContent", YAMI_BOOK_EXE, "check --content", 2, "yamitsubaki-book: --content needs a value",
     nullptr},
    {"BookMissingFormat", YAMI_BOOK_EXE, "check --format", 2,
     "yamitsubaki-book: --format needs \"plain\" or \"json\"", nullptr},
    {"BookBadFormat", YAMI_BOOK_EXE, "check --format xml", 2,
     "yamitsubaki-book: --format needs \"plain\" or \"json\"", nullptr},
    {"BookTwoBooks", YAMI_BOOK_EXE, "check a.json b.json", 2,
     "yamitsubaki-book: one book at a time, got also \"b.json\"", nullptr},
    {"BookTwoFolders", YAMI_BOOK_EXE, "import a b", 2,
     "yamitsubaki-book: one folder at a time, got also \"b\"", nullptr},
    {"BookTextSizeNotOffered", YAMI_BOOK_EXE, "check --text-size 200", 2,
     "yamitsubaki-book: --text-size needs 100, 125 or 150", nullptr},
    {"BookTextSizeMissing", YAMI_BOOK_EXE, "check --text-size", 2,
     "yamitsubaki-book: --text-size needs 100, 125 or 150", nullptr},
    {"BookTextSizeOutsideCheck", YAMI_BOOK_EXE, "map --text-size 150", 2,
     "yamitsubaki-book: --text-size is for check", nullptr},
    {"BookUnreachedOutsideCheck", YAMI_BOOK_EXE, "map --unreached", 2,
     "yamitsubaki-book: --unreached is for check", nullptr},
    {"BookFormatOutsideCheck", YAMI_BOOK_EXE, "export --format json", 2,
     "yamitsubaki-book: --format is for check", nullptr},
    {"BookStrictOutsideCheckAndAssets", YAMI_BOOK_EXE, "import --strict", 2,
     "yamitsubaki-book: --strict is for check and assets", nullptr},
    {"BookCheckWritesNothing", YAMI_BOOK_EXE, "check -o out.txt", 2,
     "yamitsubaki-book: check writes nothing; -o is for import, export and map", nullptr},
    {"BookDiffOfOneBook", YAMI_BOOK_EXE, "diff a.json", 2,
     "yamitsubaki-book: diff needs two books, the old one and the new", nullptr},
    {"BookAgainstOutsideCheck", YAMI_BOOK_EXE, "map --against old.json", 2,
     "yamitsubaki-book: --against is for check", nullptr},
    {"BookLanguageOutsideCheck", YAMI_BOOK_EXE, "map --lang en", 2,
     "yamitsubaki-book: --lang is for check and translate", nullptr},
    {"BookUnknownLanguage", YAMI_BOOK_EXE, "check --lang de", 2,
     "yamitsubaki-book: --lang needs \"en\" (the book itself is the Japanese)", nullptr},
    // Every text of the program has its English: nothing is listed after the book's own summary.
    {"BookCheckEnglish", YAMI_BOOK_EXE, "check --lang en", 0, "", nullptr},
    {"BookMissingAgainst", YAMI_BOOK_EXE, "check --against", 2, "yamitsubaki-book: --against needs a value",
     nullptr},
    {"BookAssetsWritesNothing", YAMI_BOOK_EXE, "assets -o out.txt", 2,
     "yamitsubaki-book: assets writes nothing; -o is for import, export and map", nullptr},
    {"BookHelp", YAMI_BOOK_EXE, "--help", 0, "",
     "usage: yamitsubaki-book import [DIR] [-o FILE] [--content DIR]"},
    {"BookShortHelp", YAMI_BOOK_EXE, "-h", 0, "",
     "usage: yamitsubaki-book import [DIR] [-o FILE] [--content DIR]"},
    {"BookHelpOverACommandsFaults", YAMI_BOOK_EXE, "check -o out.txt --help", 0, "",
     "usage: yamitsubaki-book import [DIR] [-o FILE] [--content DIR]"},

    // The web build's list of each scene's files.
    {"AssetsUnknownOption", YAMI_ASSETS_EXE, "--bogus", 2, "unknown argument \"--bogus\"", nullptr},
    {"AssetsMissingValue", YAMI_ASSETS_EXE, "-o", 2, "-o needs a value", nullptr},
    {"AssetsHelp", YAMI_ASSETS_EXE, "--help", 0, "", "usage: yamitsubaki-assets [--content DIR] [-o FILE]"},
};

// Holds no state and no set-up; it only lets the test below read its row through GetParam. TEST_P
// and the instantiation must both use this name to be joined.
class CommandLines : public testing::TestWithParam<CommandLineCase> {};

// Runs once per row: it builds one shell command from the row, runs it to its end, then compares
// the status and the two output streams. The checks are EXPECT, not ASSERT, so a wrong status
// still lets the messages be compared, and those usually tell why.
TEST_P(CommandLines, ExitWithTheirStatusAndSayWhy) {
  // GoogleTest owns the row and keeps it for the length of the test, so a reference is enough.
  const CommandLineCase& c = GetParam();
  // Each row gets its own directory and the command starts in it. Relative names such as saves.db
  // land there, so rows that use the same file name do not meet, and missing.db really is missing.
  // It has to outlive the run, hence its place before the command.
  testing_support::TempDir dir;
  // Nothing of the user's is read or written, and no window opens.
  const testing_support::CommandRun run = testing_support::runCommand(
      "cd " + dir.path().string() +
          " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME=" +
          (dir.path() / "data").string() + " XDG_CONFIG_HOME=" + (dir.path() / "config").string() + " " +
          c.program + " " + c.arguments + " </dev/null",
      testing_support::ErrorOutput::Apart);
  // Standard error was asked for apart from standard output, so the checks below can look at each
  // stream's first line without one mixing into the other.
  EXPECT_EQ(run.status, c.status);
  // Null and "" are different cases: "" goes through the comparison and demands an empty first
  // line, while null only asks that something was said. The test for null must come first, since
  // comparing a std::string with a null pointer is undefined.
  if (c.firstErrorLine != nullptr) {
    // Only the first line is held; a program may add further lines after it without a change here.
    EXPECT_EQ(firstLine(run.err), c.firstErrorLine);
  } else {
    // Reached by one row, GameExportSavesUnwritable: the failure must not be silent, but its
    // wording is left open.
    EXPECT_NE(run.err, "");
  }
  // Null skips the check altogether, so rows that expect an error say nothing about what standard
  // output holds.
  if (c.firstOutputLine != nullptr) {
    // For the help rows this compares just the opening usage line. Options listed on later lines,
    // or a usage text that wraps differently further down, do not show up here.
    EXPECT_EQ(firstLine(run.out), c.firstOutputLine);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLines, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

}  // namespace
