/*
 * Reads a folder of numbered .csv and .tsv files into a book and writes a book back as such a
 * folder. On the way in, sheetFiles picks and orders the files, readSheetFile streams them through
 * a SheetReader, and importBook gathers the sheets' errors to raise them together. On the way out,
 * exportBook checks the sheet names and the target folder before it writes anything. A sheet's
 * position and name travel in its file name alone, so sheetFileName and partsOf must stay each
 * other's inverse.
 */
#include "book/sheet_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>

#include "book/import_problems.h"
#include "book/sheet_reader.h"
#include "platform/content_error.h"
#include "platform/utf.h"
#include "scenario/book_fields.h"

namespace book {
namespace {

using scenario::BookField;
using scenario::kBookFields;
using scenario::Param;
using scenario::Sheet;

bool isSheetFile(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // Taking the character as unsigned char matters: tolower is undefined for negative values other
  // than EOF, which a non-ASCII byte in a plain char can be.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string name = file.filename().string();
  // A leading dot marks hidden files, such as the "._3_MEK.csv" that macOS may leave beside the
  // real one; counted in, it would upset the numbering.
  return !name.starts_with('.') && (ext == ".csv" || ext == ".tsv");
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// "book-3_MEK": what leads up to the sheet number ("book-"), the number, and the sheet's name.
struct FileNameParts {
  std::string lead;
  // Empty when the name has no digits or when they do not fit an int.
  std::optional<int> number;
  std::string name;
};

// For "book-3_MEK.csv" the stem is "book-3_MEK": `at` stops at 5 and `digits` at 6, which gives
// the lead "book-" and the number 3. The underscore is then skipped and "MEK" is left as the name.
FileNameParts partsOf(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  FileNameParts parts;
  std::size_t at = 0;
  while (at < stem.size() && !isDigit(stem[at])) ++at;
  parts.lead = stem.substr(0, at);
  std::size_t digits = at;
  while (digits < stem.size() && isDigit(stem[digits])) ++digits;
  int number = 0;
  // A run of digits too long for an int makes from_chars report an error, so sheetFiles refuses
  // the file just like one without a number.
  auto [end, error] = std::from_chars(stem.data() + at, stem.data() + digits, number);
  if (digits > at && error == std::errc()) parts.number = number;
  // One separator at most is dropped: "3__MEK" gives "_MEK", and "3MEK" gives "MEK".
  if (digits > at && digits < stem.size() &&
      (stem[digits] == '_' || stem[digits] == '-' || stem[digits] == ' '))
    ++digits;
  parts.name = digits > at ? stem.substr(digits) : stem;
  return parts;
}

bool needsQuotes(std::string_view text) {
  // Semicolons and tabs are quoted as well, though the export separates with commas, so a program
  // that splits at those still finds the cell whole.
  return text.find_first_of(",;\t\"\r\n") != std::string_view::npos;
}

void appendCell(std::string& out, std::string_view text) {
  if (!needsQuotes(text)) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    // A quote inside a quoted cell is doubled: a"b is written as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// Said before a byte of the file is read, so that the author learns at once which file it was.
platform::ContentError tooLarge(const std::filesystem::path& file, std::uintmax_t bytes) {
  constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
  // One decimal, cut off rather than rounded: 2621440 bytes leave 524288 after 2 MiB, and 524288 *
  // 10 / 1048576 is 5, so "2.5 MiB". The exact byte count follows because a file slightly over the
  // limit can show the same figure as the limit.
  const std::string size =
      std::to_string(bytes / kMiB) + "." + std::to_string(bytes % kMiB * 10 / kMiB) + " MiB";
  return platform::ContentError(file.string() + ": " + size + " (" + std::to_string(bytes) +
                                " bytes), more than the " + std::to_string(kMostSheetBytes / kMiB) +
                                " MiB a sheet export may hold: not read (was the right range exported?)");
}

}  // namespace

// Appends, so the notes of several sheets gather in one list. A null `notes` means the caller does
// not want them.
void keepNotes(const SheetReader& reader, std::vector<std::string>* notes) {
  if (notes != nullptr) notes->insert(notes->end(), reader.notes().begin(), reader.notes().end());
}

// Takes the text in one piece. Unlike readSheetFile it sets no size limit and does not derive the
// sheet's name from `fileName`.
Sheet parseSheet(std::string_view text, const std::string& fileName, char delimiter,
                 std::vector<std::string>* notes) {
  SheetReader reader(fileName, delimiter);
  reader.feed(text);
  Sheet sheet = reader.finish();
  keepNotes(reader, notes);
  return sheet;
}

Sheet readSheetFile(const std::filesystem::path& file, std::vector<std::string>* notes) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  // Binary mode hands the reader the bytes as they are, without line-end translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw platform::ContentError(file.string() + ": cannot be read");
  std::error_code ec;
  // If the size cannot be told, reading goes ahead; the count kept in the loop enforces the same
  // limit.
  if (const std::uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > kMostSheetBytes)
    throw tooLarge(file, size);
  // In pieces, so that a large export never sits in memory whole next to the rows made of it; counted,
  // for a file that grows while it is read.
  SheetReader reader(file.string(), ext == ".tsv" ? '\t' : ',');
  std::vector<char> piece(std::size_t{1} << 16);
  std::uintmax_t read = 0;
  // The last read usually comes up short and sets the fail bit, yet its bytes still count, so they
  // are fed before the stream is tested again: 70000 bytes arrive as 65536 and 4464.
  while (in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    read += static_cast<std::uintmax_t>(in.gcount());
    if (read > kMostSheetBytes) throw tooLarge(file, read);
    reader.feed(std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())));
  }
  // The end of the file also stops the loop; bad() singles out a real read error, before a sheet
  // cut short could be finished and returned.
  if (in.bad()) throw platform::ContentError(file.string() + ": cannot be read");
  Sheet sheet = reader.finish();
  keepNotes(reader, notes);
  sheet.name = sheetNameOf(file);
  return sheet;
}

std::vector<std::filesystem::path> sheetFiles(const std::filesystem::path& dir) {
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error))
    throw platform::ContentError(dir.string() + ": not a folder of sheet files");
  // Ordered by number, not by name, so sheet 10 comes after sheet 9.
  std::map<int, std::filesystem::path> numbered;
  std::optional<std::filesystem::path> firstFile;
  // In name order, so that an error names the same files on every system.
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file() && isSheetFile(entry.path())) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  for (const std::filesystem::path& file : found) {
    const FileNameParts parts = partsOf(file);
    if (!parts.number)
      throw platform::ContentError(file.string() +
                                   ": the file name must start with its sheet number, as in 3_MEK.csv "
                                   "(or book-3_MEK.csv, as a workbook export names it)");
    // Two books in one folder would mix their sheets.
    if (!firstFile) {
      // The first file in name order sets the lead that the others must share; "3_MEK.csv" beside
      // "book-4_X.csv" is refused.
      firstFile = file;
    } else if (const std::string lead = partsOf(*firstFile).lead; parts.lead != lead) {
      throw platform::ContentError(dir.string() + ": \"" + firstFile->filename().string() + "\" and \"" +
                                   file.filename().string() +
                                   "\" differ before their sheet numbers; the files of one book are named "
                                   "alike, as in 3_MEK.csv or book-3_MEK.csv");
    }
    // emplace leaves an existing entry alone, so `at` still points to the earlier file for the
    // message. "03_A.csv" and "3_B.csv" collide here, both being sheet 3.
    if (auto [at, fresh] = numbered.emplace(*parts.number, file); !fresh)
      throw platform::ContentError(dir.string() + ": two files for sheet " + std::to_string(*parts.number) +
                                   ": " + at->second.filename().string() + " and " +
                                   file.filename().string());
  }
  if (numbered.empty()) throw platform::ContentError(dir.string() + ": holds no .csv or .tsv sheet files");
  std::vector<std::filesystem::path> files;
  // The numbers come in ascending order, so the count of files so far is the number expected next:
  // with 0, 1 and 3, the 3 meets a count of 2 and sheet 2 is reported missing.
  for (const auto& [number, file] : numbered) {
    // Sheets are found by position, so a missing number would move every later route.
    if (number != static_cast<int>(files.size()))
      throw platform::ContentError(file.string() + ": sheet " + std::to_string(files.size()) +
                                   " is missing; the files must be numbered 0, 1, 2 … without gaps");
    files.push_back(file);
  }
  return files;
}

scenario::Entity_Sheet importBook(const std::filesystem::path& dir, std::vector<std::string>* notes) {
  scenario::Entity_Sheet book;
  // Every sheet is read, so that one import tells all that is wrong.
  ImportProblems problems;
  // An error about the folder itself is thrown outside the try block and ends the import at once.
  for (const auto& file : sheetFiles(dir)) {
    try {
      // A sheet that fails leaves no gap, so those after it move up one position; `book` must not
      // be used before raiseIfAny has run.
      book.sheets.push_back(readSheetFile(file, notes));
    } catch (const platform::ContentError& e) {
      problems.add(e);
    }
  }
  problems.raiseIfAny();
  return book;
}

std::string sheetNameOf(const std::filesystem::path& file) {
  return partsOf(file).name;
}

// Sheet 3 named "MEK" becomes "3_MEK.csv"; without a name it is "3.csv", which partsOf reads back
// as an empty name.
std::string sheetFileName(int number, const Sheet& sheet) {
  return std::to_string(number) + (sheet.name.empty() ? "" : "_" + sheet.name) + ".csv";
}

std::string sheetCsv(const Sheet& sheet) {
  std::string out;
  for (std::size_t i = 0; i < kBookFields.size(); ++i) {
    if (i > 0) out += ',';
    appendCell(out, kBookFields[i].name);
  }
  out += "\r\n";
  for (const Param& row : sheet.list) {
    for (std::size_t i = 0; i < kBookFields.size(); ++i) {
      const BookField& field = kBookFields[i];
      if (i > 0) out += ',';
      if (auto* number = std::get_if<int Param::*>(&field.member)) {
        // A zero is left as an empty cell, except in the first column, where it is written out so
        // that a row of zeros and empty texts does not turn into a blank one.
        if (row.**number != 0 || &field == &kBookFields.front()) out += std::to_string(row.**number);
      } else {
        appendCell(out, row.*std::get<std::string Param::*>(field.member));
      }
    }
    out += "\r\n";
  }
  return out;
}

std::vector<std::filesystem::path> exportBook(const scenario::Entity_Sheet& book,
                                              const std::filesystem::path& dir) {
  // The names are all built and checked before the folder is created, so a bad name leaves the
  // disk untouched.
  std::vector<std::string> names;
  for (std::size_t i = 0; i < book.sheets.size(); ++i) {
    const Sheet& sheet = book.sheets[i];
    auto refuse = [&](const std::string& why) {
      throw platform::ContentError("sheet " + std::to_string(i) + ": the name \"" +
                                   platform::escapeControlCharacters(sheet.name) + "\" " + why);
    };
    // The system ends a file name at a NUL, so the file would lose its extension and not come back in.
    constexpr std::string_view kNotInFileNames("/\\\0", 3);
    if (sheet.name.find_first_of(kNotInFileNames) != std::string::npos || sheet.name == "." ||
        sheet.name == "..")
      refuse("cannot be a file name");
    names.push_back(sheetFileName(static_cast<int>(i), sheet));
    // A name beginning with a separator would lose it on the way back in.
    if (sheetNameOf(names.back()) != sheet.name) refuse("would not survive a file name");
  }
  // Must come before the listing, since directory_iterator throws on a missing folder.
  std::filesystem::create_directories(dir);
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file() || !isSheetFile(entry.path())) continue;
    const std::string name = entry.path().filename().string();
    // Files with a name about to be written may stay and are overwritten. Another sheet file, such
    // as one left from a longer book, stops the export before anything is written.
    if (std::find(names.begin(), names.end(), name) == names.end())
      throw platform::ContentError(entry.path().string() +
                                   ": another sheet file is in the way; importing the folder would pick it "
                                   "up. Move it away or export to another folder");
  }
  std::vector<std::filesystem::path> written;
  for (std::size_t i = 0; i < book.sheets.size(); ++i) {
    const std::filesystem::path file = dir / names[i];
    // Binary keeps the "\r\n" of sheetCsv from becoming "\r\r\n" on Windows.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << sheetCsv(book.sheets[i]);
    // Closing flushes what is still buffered, so the test below also catches a disk that filled up
    // at the end. Files written before a failure stay in the folder.
    out.close();
    if (!out) throw platform::ContentError(file.string() + ": cannot be written");
    written.push_back(file);
  }
  return written;
}

}  // namespace book
