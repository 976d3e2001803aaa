/*
 * Compares the pictures, sounds and movies a book calls for with the files in an assets folder,
 * and words the result as a report. assetList walks the rows of the sheets that have a route and
 * passes each to addRow, which turns the row's cells into object names through the scenario
 * lookups and hands them to a Collector. Once the collection is complete, a second pass looks for
 * a file for each object, and a third goes through the folder for files that no object names.
 * assetListText then prints that list, and needs the same book again to name sheets and rows.
 */
#include "book/asset_list.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <tuple>

#include "book/sheet_files.h"
#include "book/word_hints.h"
#include "platform/utf.h"
#include "scenario/pv.h"
#include "scenario/routes.h"
#include "scenario/tables/background_table.h"
#include "scenario/tables/day_title_table.h"
#include "scenario/tables/event_picture_table.h"
#include "scenario/tables/overlay_table.h"
#include "scenario/tables/sound_tables.h"
#include "scenario/tables/sprite_lookup.h"
#include "scenario/tables/voice_table.h"
#include "state/route_numbers.h"

namespace book {
namespace {

using scenario::PictureField;

// The values are positions too: they index AssetList::kinds and Collector::seen_, and assetList
// turns a position back into a Kind. A new or moved kind needs the same change in the names set by
// assetList, the size of seen_ and the numbers in extensionsOf.
enum Kind { kPictures, kMusic, kEffects, kVoices, kMovies };

constexpr std::array<std::string_view, 4> kPictureFiles = {".png", ".jpg", ".jpeg", ".webp"};
// The empty entry only fills the array to the length the other two have, so that extensionsOf can
// return one type; hasFile skips it.
constexpr std::array<std::string_view, 4> kSoundFiles = {".ogg", ".wav", ".mp3", ""};
constexpr std::array<std::string_view, 4> kMovieFiles = {".mp4", ".webm", ".mkv", ".ogv"};

// 0 is kPictures and 4 is kMovies; music, effects and voices fall through to the sound extensions.
const std::array<std::string_view, 4>& extensionsOf(int kind) {
  return kind == 0 ? kPictureFiles : kind == 4 ? kMovieFiles : kSoundFiles;
}

// Fills the list it was given by reference, so that list must outlive it. An object is listed once
// per kind, in the order of first appearance, while its uses gather every row that shows it.
class Collector {
 public:
  explicit Collector(AssetList& list) : list_(list) {}
  // `sheet` -1: not shown by a row (the movie scene's movies).
  void add(Kind kind, std::string_view name, int sheet = -1, int row = 0, std::string word = "") {
    if (name.empty()) return;
    AssetKindList& list = list_.kinds[kind];
    // The insert tells whether the name is new to this kind; the same name under another kind is
    // listed there as well.
    if (seen_[kind].insert(std::string(name)).second) list.objects.emplace_back(name);
    if (sheet >= 0) list.uses[std::string(name)].push_back({sheet, row, std::move(word)});
  }

 private:
  AssetList& list_;
  std::array<std::set<std::string, std::less<>>, 5> seen_;
};

// Labels a use by column and number, as in "SE 12", because a bare number would not tell the
// reader which cell to look in.
std::string code(std::string_view field, int value) {
  return std::string(field) + " " + std::to_string(value);
}

// What a page switches on, by the same lookups the page presenter makes.
void addRow(Collector& out, int route, int row, const scenario::Param& p) {
  // The four lookups are independent, not alternatives: a name that several tables know adds an
  // object from each.
  for (auto [name, field] :
       {std::pair{&p.Haikei1, PictureField::Haikei1}, std::pair{&p.Haikei2, PictureField::Haikei2}}) {
    if (name->empty()) continue;
    if (auto object = scenario::backgroundObject(*name)) out.add(kPictures, *object, route, row, *name);
    if (auto object = scenario::overlayObject(*name, field)) out.add(kPictures, *object, route, row, *name);
    if (auto object = scenario::dayTitleObject(*name)) out.add(kPictures, *object, route, row, *name);
    if (auto object = scenario::eventPictureObject(route, *name, field))
      out.add(kPictures, *object, route, row, *name);
  }
  // Each column is looked up with 0 in place of the other, so that a pose is recorded under the
  // column that called for it.
  for (const scenario::SpriteSwitch& sprite : scenario::spriteSwitches(route, p.Kyara1, 0))
    out.add(kPictures, sprite.pose, route, row, code("Kyara1", p.Kyara1));
  for (const scenario::SpriteSwitch& sprite : scenario::spriteSwitches(route, 0, p.Kyara2))
    out.add(kPictures, sprite.pose, route, row, code("Kyara2", p.Kyara2));
  if (auto object = scenario::musicObject(p.BGM)) out.add(kMusic, *object, route, row, code("BGM", p.BGM));
  if (auto object = scenario::soundEffectObject(p.SE))
    out.add(kEffects, *object, route, row, code("SE", p.SE));
  for (const std::string& voice : scenario::voiceObjects(p.Voice, route, route == state::kPrologue))
    out.add(kVoices, voice, route, row, code("Voice", p.Voice));
}

// Looks directly in the folder, not below it, and one accepted extension is enough. With the error
// code, a path that cannot be examined counts as no file instead of throwing.
bool hasFile(const std::filesystem::path& dir, const std::string& name, Kind kind) {
  std::error_code ignored;
  for (std::string_view ext : extensionsOf(kind))
    if (!ext.empty() && std::filesystem::is_regular_file(dir / (name + std::string(ext)), ignored))
      return true;
  return false;
}

}  // namespace

AssetList assetList(const scenario::Entity_Sheet& book, const std::filesystem::path& assetsDir) {
  AssetList list;
  list.kinds[kPictures].kind = "pictures";
  list.kinds[kMusic].kind = "music";
  list.kinds[kEffects].kind = "sound effects";
  list.kinds[kVoices].kind = "voices";
  list.kinds[kMovies].kind = "movies";
  Collector out(list);
  // A sheet beyond the known routes has no route number to look its cells up with, so it is left
  // out; a book with fewer sheets stops at its last.
  const int routes =
      std::min(static_cast<int>(book.sheets.size()), static_cast<int>(scenario::kRoutes.size()));
  for (int route = 0; route < routes; ++route)
    for (std::size_t row = 0; row < book.sheets[static_cast<std::size_t>(route)].list.size(); ++row)
      addRow(out, route, static_cast<int>(row), book.sheets[static_cast<std::size_t>(route)].list[row]);
  // The movie scene's movies, every one a route of the book can reach.
  std::apply(
      [&](const auto&... field) {
        // Three fields of the table are passed over by name; the others are added without a row,
        // so a missing movie is reported with no place in the book.
        for (std::string_view name : {field.name...})
          if (name != "S" && name != "E" && name != "BGM") out.add(kMovies, name);
      },
      scenario::PV::kFields);

  std::set<std::string> named;
  std::vector<std::string> objects;
  for (AssetKindList& kind : list.kinds) {
    // The kind is the element's offset in the array, so the loop must run over the elements by
    // reference; a copy would have an unrelated address.
    const Kind k = static_cast<Kind>(&kind - list.kinds.data());
    for (const std::string& object : kind.objects) {
      named.insert(object);
      objects.push_back(object);
      if (!hasFile(assetsDir, object, k)) kind.missing.push_back(object);
    }
  }
  std::error_code error;
  // Without the folder this part is skipped: unused and unreadable stay empty, and every object
  // has already been put among the missing.
  if (std::filesystem::is_directory(assetsDir, error))
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir, error)) {
      // An entry that cannot be followed (a loop of links) is named and skipped; the rest are listed.
      std::error_code bad;
      const bool regular = entry.is_regular_file(bad);
      if (bad) {
        list.unreadable.push_back({entry.path().filename().string(), bad.message()});
        continue;
      }
      if (!regular) continue;
      const std::filesystem::path& file = entry.path();
      // The stem alone decides, across all kinds: with an object bg12, both bg12.png and bg12.webp
      // count as used.
      if (named.count(file.stem().string()) != 0) continue;
      // Most often a misspelt name: the file the nearest object would have, with this file's extension.
      const std::vector<std::string> near = closeWords(file.stem().string(), objects);
      list.unused.push_back(
          {file.filename().string(), near.empty() ? "" : near.front() + file.extension().string()});
    }
  // A directory is read in no particular order; sorting keeps the report the same from run to run.
  std::sort(list.unused.begin(), list.unused.end(),
            [](const UnusedFile& a, const UnusedFile& b) { return a.file < b.file; });
  std::sort(list.unreadable.begin(), list.unreadable.end(),
            [](const UnreadableEntry& a, const UnreadableEntry& b) { return a.name < b.name; });
  return list;
}

namespace {

constexpr std::size_t kUsesShown = 3;

// "bg12 at 1_MTR.csv:643, 1_MTR.csv:650, 2_MHM.csv:12 and 4 rows more"; rows as the spreadsheet counts.
std::string usesText(const std::vector<AssetUse>& uses, const scenario::Entity_Sheet& book) {
  std::string out;
  for (std::size_t i = 0; i < uses.size() && i < kUsesShown; ++i) {
    const AssetUse& use = uses[i];
    // The word is printed again only when it differs from the use just before, so consecutive rows
    // with one word share a single "at".
    const bool sameWord = i > 0 && uses[i - 1].word == use.word;
    // Rows are stored from 0, so row 641 prints as 643. The sheet number indexes the book
    // unchecked, which holds for the book the list was made from.
    out += (i == 0 ? "" : ", ") + (sameWord ? "" : use.word + " at ") +
           sheetFileName(use.sheet, book.sheets[static_cast<std::size_t>(use.sheet)]) + ":" +
           std::to_string(use.row + 2);
  }
  if (uses.size() > kUsesShown) {
    // With 7 uses, 3 are written out and "and 4 rows more" follows; with 4 it is "and 1 row more".
    const std::size_t more = uses.size() - kUsesShown;
    out += " and " + std::to_string(more) + (more == 1 ? " row" : " rows") + " more";
  }
  return out;
}

}  // namespace

std::string assetListText(const AssetList& list, const scenario::Entity_Sheet& book,
                          const std::filesystem::path& assetsDir) {
  std::string out;
  for (const AssetKindList& kind : list.kinds) {
    // The missing objects are a subset of the kind's objects, so the subtraction cannot wrap below
    // zero.
    out += kind.kind + ": the book shows " + std::to_string(kind.objects.size()) + ", " +
           std::to_string(kind.objects.size() - kind.missing.size()) + " with a file, " +
           std::to_string(kind.missing.size()) + " without (a placeholder stands in)" +
           (kind.missing.empty() ? "" : ":") + "\n";
    for (const std::string& object : kind.missing) {
      const auto uses = kind.uses.find(object);
      out += "  " + object + (uses == kind.uses.end() ? "" : ": " + usesText(uses->second, book)) + "\n";
    }
  }
  // File names are the system's, not the book's: any byte can be in one, a terminal's escape sequence
  // or a line break too, so they are printed escaped.
  using platform::escapeControlCharacters;
  out += "files no object uses in " + escapeControlCharacters(assetsDir.string()) + ": " +
         std::to_string(list.unused.size()) + "\n";
  for (const UnusedFile& file : list.unused)
    out += "  " + escapeControlCharacters(file.file) + ": no object uses it" +
           (file.near.empty() ? "" : "; did you mean " + escapeControlCharacters(file.near) + "?") + "\n";
  for (const UnreadableEntry& entry : list.unreadable)
    out += "  " + escapeControlCharacters(entry.name) + ": cannot be read (" + entry.reason + "); skipped\n";
  return out;
}

}  // namespace book
