// yamitsubaki-book: the authors' tool for the scenario book — import it from spreadsheet exports, export
// it back, and check it against everything the game expects of a book.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/book_text_fit.h"
#include "app/book_translate.h"
#include "app/command_line.h"
#include "book/asset_list.h"
#include "book/book_check.h"
#include "book/book_diff.h"
#include "book/book_json.h"
#include "book/catalogue_check.h"
#include "book/charset/icu_charsets.h"
#include "book/check_json.h"
#include "book/problem_list.h"
#include "book/problem_source.h"
#include "book/row_positions.h"
#include "book/sheet_files.h"
#include "book/sheet_freshness.h"
#include "book/story_map.h"
#include "book/text_fit.h"
#include "game/store_location.h"
#include "platform/content_error.h"
#include "platform/language.h"
#include "platform/program_text.h"
#include "scenario/book_loader.h"

namespace {

// These numbers are the exit status scripts see. A ContentError that ends a command shares 1 with
// the problems found, while a book that diff or --against cannot read shares 2 with bad arguments.
constexpr int kDone = 0;
constexpr int kProblems = 1;
constexpr int kBadArguments = 2;

// Printed on standard output for --help and after the message on standard error for a bad
// argument. The defaults it promises are set in the run functions below and its limits on options
// in parse, so a change in either place needs one here.
constexpr std::string_view kUsage =
    R"(usage: yamitsubaki-book import [DIR] [-o FILE] [--content DIR]
       yamitsubaki-book export [FILE] [-o DIR] [--content DIR]
       yamitsubaki-book check [FILE] [--against OLD] [--unreached] [--strict] [--format plain|json]
                              [--text-size 100|125|150] [--lang en] [--content DIR]
       yamitsubaki-book translate export --lang en [FILE] [-o DIR] [--content DIR]
       yamitsubaki-book translate import --lang en [DIR] [-o FILE] [--content DIR]
       yamitsubaki-book diff OLD NEW
       yamitsubaki-book map [FILE] [-o FILE] [--content DIR]
       yamitsubaki-book assets [FILE] [--strict] [--content DIR]

  import   builds the book from one spreadsheet export per sheet in DIR (default: the content's book/),
           written to FILE (default: the content's book1.json). The files are numbered in route order,
           0_prologue.csv, 1_MTR.csv … 8_GRD.csv, or all with the same beginning, as a workbook export
           names them (book-0_prologue.csv …); a sheet's name is its file name without the number,
           what leads up to it, and the extension. CSV, or TSV by the extension .tsv; UTF-8, with or
           without a byte-order mark; the first row names the columns. Empty rows after the last row
           are dropped; a blank row between rows is a row. An error names the file's line, then the
           spreadsheet's row and column. Where a sheet's Index column disagrees with its rows (a row
           deleted or inserted), nothing is written.
  export   writes the book FILE (default: the content's book1.json) back as one CSV file per sheet into
           DIR (default: the content's book/).
  check    checks the book FILE (default: the content's book1.json): the sheets, every word and code
           of every row, the choice offsets, every path from every chapter start, and what a
           spreadsheet may have done to the rows. Where the sheets in book/ beside FILE build another
           book, they are checked instead, and FILE is said to be stale. Each problem is told as
           "sheet (name):row: field: message", a warning with "warning:" before its field; rows count
           from 0, as the game addresses them: row r is spreadsheet row r + 2 (the header being row 1).
           Where the book's folder holds the sheet's export, the problem begins with its file and
           spreadsheet row, "book/1_MTR.csv:643: 1 (MTR):641: …".
           Every page text, choice label and centred line is laid out in its scene's box with the
           game's line breaker and the window's font: a text that needs more lines than the box holds,
           a piece too wide to break, or a line that starts with a letter kinsoku forbids there is an
           error.
           With --against OLD, the book OLD is the one the players have now: check also warns at each
           row where a save made in OLD would open elsewhere, its row being gone from its chapter.
  diff     compares the book OLD with the book NEW, sheet by sheet: the rows added, removed, changed
           (with their fields) and moved, and then what becomes of a save made at each place that
           changed, as the game finds its row again: by its text, moved with the rows around it; by
           the rows beside it, where its own text was rewritten (edited); or else at the nearest
           earlier row of its chapter that is still there (fallback), with the notice the player sees.
           A book that cannot be read exits with 2, naming it.
  map      draws the book FILE (default: the content's book1.json) as one self-contained HTML page,
           written to FILE (default: map.html): each route's chapters, the pages between two turns as
           one node, every choice, timed move, jump, ending and way out of the route, and what check
           finds; clicking a node shows its rows.
  translate  export writes the texts of the book FILE (default: the content's book1.json) that a
           reader sees (each page's text, choice labels, centred texts) as one CSV file per sheet into
           DIR (default: the content's book-en/), a line per text: fingerprint, sheet, row (the
           spreadsheet row), field, speaker, source (the Japanese), context (the page before),
           translation, translated_from (the Japanese it was made from). Over an existing DIR every
           translation is kept, found again by its row's fingerprint, so it follows its row through
           edits; one whose Japanese changed keeps the Japanese it was made from (stale), one whose row
           is gone goes to the end of its file. import builds the language book FILE (default: the
           content's book1.en.json) from DIR (default: the content's book-en/), laid on the content's
           book1.json; a translation whose row is gone is a warning and left out.
  assets   lists, per kind (pictures, music, sound effects, voices, movies), the stage objects the book
           FILE (default: the content's book1.json) shows, how many have a file in the content's
           assets/ and, for each of those without one (a placeholder stands in), the sheet rows and
           words that show it ("Haikei12: bg12 at 1_MTR.csv:643"); then the files there that no
           object uses, with the nearest name an object has. Only --strict makes a missing file a
           problem.

Options:
  -o PATH          where import, export or map writes
  --format FORMAT  how check tells its problems: plain (the default, one a line) or json (one
                   document: file, sheet, sheetName, row, field, severity, message, hint, source:
                   the export's file, spreadsheet row and line)
  --content DIR    content folder (default: the bundled content)
  --against OLD    check also warns where saves made in the book OLD would open elsewhere
  --unreached      check also warns about rows no path reaches
  --text-size PER  check the texts fit at the reader's text size of 設定 (default 100): the boxes
                   grow as the game grows them
  --lang LANG      translate: the language (en); check: after the usual check, the translation
                   into LANG (what the content's book-en/ builds, or book1.en.json): per sheet the
                   texts untranslated (information), the stale translations (warnings), translated
                   texts that overflow their box and closing messages that drop their password piece
                   (errors), and, one a line, the game's own texts (menus, 設定, the scene files'
                   labels) that po/en.po has no English for (errors)
  --strict         check fails on warnings too; assets fails when a file is missing
  --help           this text

Exit status: 0 done (check: no errors, and with --strict no warnings), 1 problems found or input
unusable, 2 bad arguments (and for diff and --against, a book that cannot be read).
)";

// What parse makes of the command line, for whichever command runs. An empty optional means the
// option or word was not given; the default is then picked by the command's own function, because
// the same field means different things: input is a folder to import but a book file to export.
struct Arguments {
  std::string command;
  std::string action;                          // translate: export or import
  std::optional<platform::Language> language;  // check and translate: the translation
  // The first free word after the command, or after the action for translate. For diff it is the
  // old book.
  std::optional<std::string> input;
  std::optional<std::string> second;   // diff: the new book
  std::optional<std::string> against;  // check: the book the players have now
  std::optional<std::string> output;
  std::filesystem::path content = game::defaultContentDir(YAMI_CONTENT_DIR);
  bool unreached = false;
  int textSize = 100;  // check: the reader's text size the texts must fit at
  bool json = false;
  bool strict = false;
  bool help = false;
};

// Returns the message to show, or nothing when the arguments can be used. It works in three steps:
// the free words, then the values of the options, then which options go with which command. After
// an error args may be half filled, so main does not use it.
std::optional<std::string> parse(int argc, char** argv, Arguments& args) {
  const app::CommandLine line(argc, argv,
                              {"-o", "--content", "--format", "--against", "--text-size", "--lang"},
                              {"--help", "-h", "--strict", "--unreached"}, app::CommandLine::Words::Kept);
  // A missing value is held back here, so that --format, --text-size and --lang can answer it
  // below with the values they take. Other errors end the parse at once.
  if (!line.error().empty() && line.missingValue().empty()) return line.error();
  // Words are given their place by order: in "translate export --lang en old.json" the command is
  // translate, the action export and the input old.json.
  for (const std::string& arg : line.rest()) {
    // Comes before the places are filled, so a word with a leading dash is never taken for a file
    // name, not even a lone "-".
    if (arg.starts_with("-")) {
      return "unknown option \"" + arg + "\"";
    } else if (args.command.empty()) {
      if (arg != "import" && arg != "export" && arg != "check" && arg != "map" && arg != "assets" &&
          arg != "diff" && arg != "translate")
        return "unknown command \"" + arg + "\"";
      args.command = arg;
    } else if (args.command == "translate" && args.action.empty()) {
      if (arg != "export" && arg != "import") return "translate needs export or import, got \"" + arg + "\"";
      args.action = arg;
    } else if (!args.input) {
      args.input = arg;
    } else if (args.command == "diff" && !args.second) {
      // Reached only once input is set, so a second book implies a first. A third word after diff
      // falls through to the message below.
      args.second = arg;
    } else {
      // Import reads a folder under both the plain command and translate; the other commands read
      // a book, and the message names whichever fits.
      return "one " + std::string(args.command == "import" || args.action == "import" ? "folder" : "book") +
             " at a time, got also \"" + arg + "\"";
    }
  }
  const std::optional<std::string> format = line.value("--format");
  // A value left out and a value not known get the same answer, since both need the list of what
  // is allowed.
  if (line.missingValue() == "--format" || (format && *format != "plain" && *format != "json"))
    return platform::N_("--format needs \"plain\" or \"json\"");
  // Compared as text, so "0125" is refused, and std::stoi further down only meets one of the three
  // numbers and cannot throw.
  const std::optional<std::string> textSize = line.value("--text-size");
  if (line.missingValue() == "--text-size" ||
      (textSize && *textSize != "100" && *textSize != "125" && *textSize != "150"))
    return platform::N_("--text-size needs 100, 125 or 150");
  const std::optional<std::string> language = line.value("--lang");
  // An empty optional also compares unequal to "en", so the test of language before it is what
  // lets the option be left out.
  if (line.missingValue() == "--lang" || (language && language != "en"))
    return "--lang needs \"en\" (the book itself is the Japanese)";
  // What is left is an option without its value that has no fixed choice, such as -o or --against;
  // the command line's own message serves for it.
  if (!line.error().empty()) return line.error();
  if (language) args.language = platform::languageFromCode(*language);
  if (textSize) args.textSize = std::stoi(*textSize);
  args.help = line.flag("--help") || line.flag("-h");
  args.output = line.value("-o");
  if (auto content = line.value("--content")) args.content = *content;
  // An empty optional equals no string, so both no --format and "plain" give false.
  args.json = format == "json";
  args.strict = line.flag("--strict");
  args.unreached = line.flag("--unreached");
  args.against = line.value("--against");
  // Help leaves before the checks of command and combinations, so "--help" works with no command
  // at all. The errors above still come first: "--help --format xml" is refused.
  if (args.help) return std::nullopt;
  if (args.command.empty()) return platform::N_("no command given");
  if (args.command == "translate" && args.action.empty())
    return platform::N_("translate needs export or import");
  // runTranslate is handed the language by value, so main dereferences it without a test of its
  // own and counts on this check.
  if (args.command == "translate" && !args.language) return platform::N_("translate needs --lang en");
  if (args.command != "check" && args.command != "translate" && args.language)
    return platform::N_("--lang is for check and translate");
  // The findings about the translation go to standard output as lines after the book's report, and
  // would follow the JSON document there and spoil it for a reader of JSON.
  if (args.json && args.language)
    return platform::N_("--lang tells the translation in plain lines: leave out --format json");
  // Together with the order in which the words are filled, this lets runDiff dereference both
  // books.
  if (args.command == "diff" && !args.second)
    return platform::N_("diff needs two books, the old one and the new");
  if (args.command == "diff" && args.output)
    return platform::N_("diff writes nothing; -o is for import, export and map");
  if (args.command != "check" && args.against) return platform::N_("--against is for check");
  if (args.command == "check" && args.output)
    return platform::N_("check writes nothing; -o is for import, export and map");
  if (args.command != "check" && args.unreached) return platform::N_("--unreached is for check");
  // Tests the option as given and not args.textSize, which is 100 by default too: "map --text-size
  // 100" is refused like any other size.
  if (args.command != "check" && textSize) return platform::N_("--text-size is for check");
  // args.json is false for "plain", so "map --format plain" passes.
  if (args.command != "check" && args.json) return platform::N_("--format is for check");
  if (args.command != "check" && args.command != "assets" && args.strict)
    return platform::N_("--strict is for check and assets");
  if (args.command == "assets" && args.output)
    return platform::N_("assets writes nothing; -o is for import, export and map");
  return std::nullopt;
}

// A moved row moves every chapter start and choice below it without a word going wrong; import refuses
// such sheets, naming the first row where the Index column parts from the rows and the pages that moved
// against the book it would replace.
bool rowsInPlace(const std::vector<std::filesystem::path>& files, const scenario::Entity_Sheet& book,
                 const std::filesystem::path& builtFile) {
  // Stays null when there is no book to replace or it cannot be read; the rows are then checked on
  // their own.
  std::shared_ptr<const scenario::Entity_Sheet> built;
  // With an error code, a path that cannot be examined counts as no book there and does not throw.
  std::error_code ec;
  if (std::filesystem::exists(builtFile, ec)) {
    try {
      built = scenario::loadBook(builtFile);
    } catch (const platform::ContentError&) {
      // A book that cannot be read has no pages to compare with.
    }
  }
  book::ProblemList problems(book);
  for (int s = 0; s < static_cast<int>(book.sheets.size()); ++s) {
    // Sheets are paired by their position in the two books. Where the old book has fewer sheets,
    // the ones past its end are checked with no counterpart.
    const bool compared = built && s < static_cast<int>(built->sheets.size());
    book::checkRowPositions(problems, book, s,
                            compared ? &built->sheets[static_cast<std::size_t>(s)] : nullptr);
  }
  bool inPlace = true;
  // The loop runs through to the end after the first error, so the author sees the whole list at
  // once. Warnings are printed as well but do not stop the import.
  for (const book::Problem& problem : problems.take()) {
    inPlace = inPlace && problem.severity != book::Severity::Error;
    // The sheet number of a problem is used as an index into files, so files must be in the order
    // of the book's sheets. Row 0 is shown as 2, below the header; a problem without a row, with a
    // negative number, is shown at the header, 1.
    std::cout << files[static_cast<std::size_t>(problem.sheet)].string() << ":"
              << (problem.row >= 0 ? problem.row + 2 : 1) << ": " << problem.text() << '\n';
  }
  return inPlace;
}

// Builds the whole book in memory and writes only after rowsInPlace has accepted it, so a refused
// import leaves the target untouched. With -o, the book compared against is the one at that path,
// not the content's book1.json.
int runImport(const Arguments& args) {
  const std::filesystem::path dir = args.input.value_or((args.content / "book").string());
  const std::filesystem::path file = args.output.value_or((args.content / "book1.json").string());
  std::vector<std::string> notes;
  const scenario::Entity_Sheet book = book::importBook(dir, &notes);
  for (const std::string& note : notes) std::cout << note << '\n';
  // A newer workbook is only pointed out; it does not change the exit status.
  for (const std::string& note : book::newerWorkbooks(dir)) std::cout << "warning: " << note << '\n';
  // Lists the folder a second time to put file names to the problems, which relies on the list
  // having the same order as the sheets importBook made.
  if (!rowsInPlace(book::sheetFiles(dir), book, file)) {
    std::cout << "not imported: " << file.string() << " stays as it was\n";
    return kProblems;
  }
  book::saveBook(file, book);
  std::size_t rows = 0;
  for (const auto& sheet : book.sheets) rows += sheet.list.size();
  std::cout << "imported " << book.sheets.size() << " sheets, " << rows << " rows into " << file.string()
            << '\n';
  return kDone;
}

// The mirror of runImport: the input default is the book file and the output default is the
// folder. The count told is of the files written.
int runExport(const Arguments& args) {
  const std::filesystem::path file = args.input.value_or((args.content / "book1.json").string());
  const std::filesystem::path dir = args.output.value_or((args.content / "book").string());
  const auto book = scenario::loadBook(file);
  const std::vector<std::filesystem::path> written = book::exportBook(*book, dir);
  std::cout << "exported " << written.size() << " sheets into " << dir.string() << '\n';
  return kDone;
}

// Shared by check and map, so the map draws what check would find in the same book. A null built
// means there is no other book to compare with, as for map.
book::CheckReport checkWithTexts(const Arguments& args, const scenario::Entity_Sheet& book,
                                 const scenario::Entity_Sheet* built = nullptr) {
  // The checker gets only a pointer into this object, so it has to live until checkBook returns,
  // and the text size must be set before that call.
  WindowTextFit textFit(args.content);
  textFit.fit().textSize = args.textSize;
  book::CheckReport report =
      book::checkBook(book, {.unreachedRows = args.unreached, .textFit = &textFit.fit(), .builtBook = built});
  // Goes to standard error, because with --format json standard output must hold nothing but the
  // document.
  if (const std::string note = textFit.fontNote(); !note.empty())
    std::cerr << "yamitsubaki-book: " << note << '\n';
  return report;
}

// The check runs first because its report is drawn into the page. Problems in the book do not make
// the command fail: the summary tells them and the status is still 0.
int runMap(const Arguments& args) {
  const std::filesystem::path file = args.input.value_or((args.content / "book1.json").string());
  const std::filesystem::path out = args.output.value_or("map.html");
  const auto book = scenario::loadBook(file);
  const book::CheckReport report = checkWithTexts(args, *book);
  const book::StoryMap map = book::storyMap(*book, report);
  const std::string html =
      book::storyMapHtml(*book, map, report, "ヤミツバキ story map: " + file.filename().string());
  // A bare "map.html" has an empty parent path and needs no folder; for "out/maps/map.html" both
  // folders are made if they are not there.
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
  std::ofstream stream(out, std::ios::binary | std::ios::trunc);
  stream << html;
  // Closing pushes out what is still buffered, so the test after it also catches a write that
  // fails at the very end, such as on a full disk.
  stream.close();
  if (!stream) throw platform::ContentError(out.string() + ": cannot be written");
  std::cout << "drew " << map.nodes.size() << " nodes of " << report.sheets << " sheets into " << out.string()
            << " (" << report.summary() << ")\n";
  return kDone;
}

// Lists what the book shows against the files in assets/. A missing file is normal while the art
// is being made, so three missing files end with 0, or with 1 under --strict; files no object uses
// never count.
int runAssets(const Arguments& args) {
  const std::filesystem::path file = args.input.value_or((args.content / "book1.json").string());
  const auto book = scenario::loadBook(file);
  const std::filesystem::path assets = args.content / "assets";
  const book::AssetList list = book::assetList(*book, assets);
  std::size_t missing = 0;
  for (const book::AssetKindList& kind : list.kinds) missing += kind.missing.size();
  std::cout << book::assetListText(list, *book, assets);
  return args.strict && missing > 0 ? kProblems : kDone;
}

// A book the comparison cannot do without: one that cannot be read ends it, naming the file.
class UnreadableBook : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Turns the loader's ContentError into UnreadableBook, which main catches separately to exit with
// 2 where a ContentError gives 1. This keeps a comparison that could not be made apart from one
// that found something.
std::shared_ptr<const scenario::Entity_Sheet> comparedBook(const std::filesystem::path& file) {
  try {
    return scenario::loadBook(file);
  } catch (const platform::ContentError& e) {
    throw UnreadableBook(e.what());
  }
}

// Differences are the result and not a problem, so the status is 0 whether or not the books
// differ.
int runDiff(const Arguments& args) {
  const auto before = comparedBook(*args.input);
  const auto after = comparedBook(*args.second);
  std::cout << book::diffText(book::diffBooks(*before, *after));
  return kDone;
}

// Where a save made in the players' book would open elsewhere in this one.
std::vector<book::Problem> savesMovedAway(const std::filesystem::path& oldFile,
                                          const scenario::Entity_Sheet& book) {
  // The old book goes first into diffBooks. The order matters: fate.first is a row of the old
  // book, and fate.opensAt the row where the save lands in the new one.
  const auto before = comparedBook(oldFile);
  std::vector<book::Problem> warnings;
  for (const book::SheetDiff& diff : book::diffBooks(*before, book)) {
    for (const book::SaveFate& fate : diff.saves) {
      // Saves found again by their text or by their neighbours open at the right place and need no
      // warning.
      if (fate.how != scenario::RowFound::Fallback) continue;
      book::Problem problem;
      problem.severity = book::Severity::Warning;
      problem.sheet = diff.sheet;
      problem.sheetName = diff.name;
      // The warning sits at the landing row, which the author can look up in the present sheets.
      // For a save from row 40 that lands on 37, row 37 says "a save made at row 40 of old.json
      // opens here: its row is gone". A negative opensAt means there is no such row.
      problem.row = fate.opensAt;
      problem.field = "MainText";
      problem.message =
          "a save made at row " + std::to_string(fate.first) + " of " + oldFile.filename().string() +
          (fate.opensAt >= 0 ? " opens here: its row is gone" : " opens nowhere: its chapter is gone");
      warnings.push_back(std::move(problem));
    }
  }
  return warnings;
}

// Gathers the findings about the book into one report, prints it, then adds the translation's
// findings and the missing program texts to the outcome.
int runCheck(const Arguments& args) {
  const std::filesystem::path file = args.input.value_or((args.content / "book1.json").string());
  // What the sheets build, where book1.json is not that: the game's live reload reads them too.
  const book::BookToCheck checked = book::bookToCheck(file);
  // A reference into checked, which must stay alive for the rest of the function.
  const scenario::Entity_Sheet& book = *checked.book;
  book::CheckReport report = checkWithTexts(args, book, checked.built.get());
  // Both additions come before the printing, so they are listed and counted with the rest. An
  // unreadable --against book also throws here, before any finding is printed.
  book::addProblems(report, checked.warnings);
  if (args.against) book::addProblems(report, savesMovedAway(*args.against, book));
  if (args.json) {
    std::cout << book::checkJson(report, file, book, file.parent_path() / "book") << '\n';
  } else {
    book::ProblemSources sources(book, file.parent_path() / "book");
    for (const book::Problem& problem : report.problems)
      std::cout << sources.prefix(problem) << problem.text() << '\n';
    std::cout << report.summary() << '\n';
  }
  // Copies, because checkTranslation adds to warnings by reference and returns its errors; the
  // report and its summary, already printed, keep the book's own counts.
  int warnings = report.warnings();
  int errors = report.errors();
  if (args.language)
    errors += checkTranslation(file, args.content, book, *args.language, args.textSize, std::cout, warnings);
  // The program's own texts the language's catalogue lacks: each drawn in Japanese to that language's
  // player.
  const std::vector<std::string> missingTexts =
      args.language ? book::missingCatalogueEntries(*args.language) : std::vector<std::string>();
  for (const std::string& missing : missingTexts) std::cout << missing << '\n';
  // With no errors and two warnings the check passes, and fails under --strict. A single missing
  // program text fails it either way.
  const bool failed = errors > 0 || (args.strict && warnings > 0) || !missingTexts.empty();
  return failed ? kProblems : kDone;
}

}  // namespace

// Parses, then hands over to one command and turns what it throws into an exit status. Usage
// follows only a bad command line, not a failure inside a command.
int main(int argc, char** argv) {
  Arguments args;
  if (std::optional<std::string> error = parse(argc, argv, args)) {
    std::cerr << "yamitsubaki-book: " << *error << "\n\n" << kUsage;
    return kBadArguments;
  }
  if (args.help) {
    std::cout << kUsage;
    return kDone;
  }
  // Set before any command is chosen, so that it is in place for whichever one reads sheets.
  book::useCharsetDetector(book::icuCharsets);
  try {
    if (args.command == "import") return runImport(args);
    if (args.command == "export") return runExport(args);
    if (args.command == "map") return runMap(args);
    if (args.command == "assets") return runAssets(args);
    if (args.command == "diff") return runDiff(args);
    if (args.command == "translate")
      return runTranslate({args.action, args.input, args.output, args.content, *args.language});
    // Only check is left, since parse lets no other command through.
    return runCheck(args);
  } catch (const UnreadableBook& e) {
    std::cerr << "yamitsubaki-book: " << e.what() << '\n';
    return kBadArguments;
  } catch (const platform::ContentError& e) {
    std::cerr << "yamitsubaki-book: " << e.what() << '\n';
  } catch (const std::filesystem::filesystem_error& e) {
    std::cerr << "yamitsubaki-book: " << e.what() << '\n';
  }
  // Reached only from the two handlers above that do not return.
  return kProblems;
}
