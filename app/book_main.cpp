// yamitsubaki-book: the authors' tool for the scenario book — import it from spreadsheet exports, export
// it back, and check it against everything the game expects of a book.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_check.h"
#include "book/book_json.h"
#include "book/sheet_files.h"
#include "game/store_location.h"
#include "platform/content_error.h"
#include "scenario/book_loader.h"

namespace {

constexpr int kDone = 0;
constexpr int kProblems = 1;
constexpr int kBadArguments = 2;

constexpr std::string_view kUsage =
    R"(usage: yamitsubaki-book import [DIR] [-o FILE] [--content DIR]
       yamitsubaki-book export [FILE] [-o DIR] [--content DIR]
       yamitsubaki-book check [FILE] [--unreached] [--content DIR]

  import   builds the book from one spreadsheet export per sheet in DIR (default: the content's book/),
           written to FILE (default: the content's book1.json). The files are numbered in route order,
           0_prologue.csv, 1_MTR.csv … 8_GRD.csv; a sheet's name is its file name without the number
           and the extension. CSV, or TSV by the extension .tsv; UTF-8, with or without a byte-order
           mark; the first row names the columns.
  export   writes the book FILE (default: the content's book1.json) back as one CSV file per sheet into
           DIR (default: the content's book/).
  check    checks the book FILE (default: the content's book1.json): the sheets, every word and code
           of every row, the choice offsets and every path from every chapter start. Each problem is
           told as "sheet (name):row: field: message"; rows count from 0, as the game addresses them
           (row r is line r + 2 of the sheet's file).

Options:
  -o PATH          where import or export writes
  --content DIR    content folder (default: the bundled content)
  --unreached      check also warns about rows no path reaches
  --help           this text

Exit status: 0 done (check: no errors), 1 problems found or input unusable, 2 bad arguments.
)";

struct Arguments {
  std::string command;
  std::optional<std::string> input;
  std::optional<std::string> output;
  std::filesystem::path content = game::defaultContentDir(YAMI_CONTENT_DIR);
  bool unreached = false;
  bool help = false;
};

std::optional<std::string> parse(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      args.help = true;
    } else if (arg == "-o" || arg == "--content") {
      std::optional<std::string> v = value();
      if (!v) return arg + " needs a value";
      if (arg == "-o")
        args.output = *v;
      else
        args.content = *v;
    } else if (arg == "--unreached") {
      args.unreached = true;
    } else if (arg.starts_with("-")) {
      return "unknown option \"" + arg + "\"";
    } else if (args.command.empty()) {
      if (arg != "import" && arg != "export" && arg != "check") return "unknown command \"" + arg + "\"";
      args.command = arg;
    } else if (!args.input) {
      args.input = arg;
    } else {
      return "one " + std::string(args.command == "import" ? "folder" : "book") + " at a time, got also \"" +
             arg + "\"";
    }
  }
  if (args.help) return std::nullopt;
  if (args.command.empty()) return "no command given";
  if (args.command == "check" && args.output) return "check writes nothing; -o is for import and export";
  if (args.command != "check" && args.unreached) return "--unreached is for check";
  return std::nullopt;
}

int runImport(const Arguments& args) {
  const std::filesystem::path dir = args.input.value_or((args.content / "book").string());
  const std::filesystem::path file = args.output.value_or((args.content / "book1.json").string());
  const scenario::Entity_Sheet book = book::importBook(dir);
  book::saveBook(file, book);
  std::size_t rows = 0;
  for (const auto& sheet : book.sheets) rows += sheet.list.size();
  std::cout << "imported " << book.sheets.size() << " sheets, " << rows << " rows into " << file.string()
            << '\n';
  return kDone;
}

int runExport(const Arguments& args) {
  const std::filesystem::path file = args.input.value_or((args.content / "book1.json").string());
  const std::filesystem::path dir = args.output.value_or((args.content / "book").string());
  const auto book = scenario::loadBook(file);
  const std::vector<std::filesystem::path> written = book::exportBook(*book, dir);
  std::cout << "exported " << written.size() << " sheets into " << dir.string() << '\n';
  return kDone;
}

int runCheck(const Arguments& args) {
  const std::filesystem::path file = args.input.value_or((args.content / "book1.json").string());
  const auto book = scenario::loadBook(file);
  const book::CheckReport report = book::checkBook(*book, {.unreachedRows = args.unreached});
  for (const book::Problem& problem : report.problems) std::cout << problem.text() << '\n';
  std::cout << report.summary() << '\n';
  return report.ok() ? kDone : kProblems;
}

}  // namespace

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
  try {
    if (args.command == "import") return runImport(args);
    if (args.command == "export") return runExport(args);
    return runCheck(args);
  } catch (const platform::ContentError& e) {
    std::cerr << "yamitsubaki-book: " << e.what() << '\n';
  } catch (const std::filesystem::filesystem_error& e) {
    std::cerr << "yamitsubaki-book: " << e.what() << '\n';
  }
  return kProblems;
}
