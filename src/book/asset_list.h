// book/asset_list.h — which stage objects the book can show have a file in content/assets/, by kind, and
// which files there no object uses (most often a misspelt name).
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "scenario/entity_sheet.h"

namespace book {

// A row of the book that shows an object, and the word or code of the row that does.
struct AssetUse {
  int sheet = 0;
  int row = 0;       // as the game counts: spreadsheet row row + 2
  std::string word;  // "bg12", "BGM 9", "Kyara1 13", "Voice 62"
};

struct AssetKindList {
  std::string kind;                  // "pictures", "music", "sound effects", "voices", "movies"
  std::vector<std::string> objects;  // the objects the book shows, each once, in the order first shown
  std::vector<std::string> missing;  // of those, the ones without a file: a placeholder stands in
  std::map<std::string, std::vector<AssetUse>> uses;  // by object: every row that shows it, in order
};

struct UnusedFile {
  std::string file;  // "Haikei_12.png"
  std::string near;  // the file a shown object would have, if one is near: "Haikei12.png"; or empty
};

// An entry of content/assets/ whose kind cannot be told, such as a link in a loop of links.
struct UnreadableEntry {
  std::string name;    // its file name
  std::string reason;  // the system's: "Too many levels of symbolic links"
};

struct AssetList {
  std::array<AssetKindList, 5> kinds;
  std::vector<UnusedFile> unused;  // files of content/assets/ (not its folders) no object is named by
  std::vector<UnreadableEntry> unreadable;
};

// Files are content/assets/NAME.EXT, by the extensions the game loads for the kind.
AssetList assetList(const scenario::Entity_Sheet& book, const std::filesystem::path& assetsDir);

// What `assets` prints: per kind a count, then each object without a file with the rows that show it
// ("Haikei12: bg12 at 1_MTR.csv:643, 1_MTR.csv:650"), then the files no object uses, each with the
// file a shown object would have where one is near ("Haikei_12.png: no object uses it; did you mean
// Haikei12.png?"), then the entries that could not be read, skipped. Names of files are printed with
// their control characters escaped.
std::string assetListText(const AssetList& list, const scenario::Entity_Sheet& book,
                          const std::filesystem::path& assetsDir);

}  // namespace book
