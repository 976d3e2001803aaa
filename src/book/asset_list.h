// book/asset_list.h — which stage objects the book can show have a file in content/assets/, by kind, and
// which files there no object uses (most often a misspelt name).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "scenario/entity_sheet.h"

namespace book {

struct AssetKindList {
  std::string kind;                  // "pictures", "music", "sound effects", "voices", "movies"
  std::vector<std::string> objects;  // the objects the book shows, each once, in the order first shown
  std::vector<std::string> missing;  // of those, the ones without a file: a placeholder stands in
};

struct AssetList {
  std::array<AssetKindList, 5> kinds;
  std::vector<std::string> unused;  // files of content/assets/ (not its folders) no object is named by
};

// Files are content/assets/NAME.EXT, by the extensions the game loads for the kind.
AssetList assetList(const scenario::Entity_Sheet& book, const std::filesystem::path& assetsDir);

}  // namespace book
