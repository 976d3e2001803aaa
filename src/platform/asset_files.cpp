/*
 * Turns an asset name and its kind into an existing file by trying the kind's extensions in table
 * order, so with both a.png and a.jpg present, "a" gives a.png.
 */
#include "platform/asset_files.h"

#include <array>

namespace platform {
namespace {

constexpr std::array<std::string_view, 4> kPictureExtensions = {".png", ".jpg", ".jpeg", ".webp"};
constexpr std::array<std::string_view, 3> kSoundExtensions = {".ogg", ".wav", ".mp3"};
constexpr std::array<std::string_view, 4> kMovieExtensions = {".mp4", ".webm", ".mkv", ".ogv"};

}  // namespace

std::span<const std::string_view> assetExtensions(AssetKind kind) {
  switch (kind) {
    case AssetKind::Picture:
      return kPictureExtensions;
    case AssetKind::Sound:
      return kSoundExtensions;
    case AssetKind::Movie:
      return kMovieExtensions;
  }
  return {};
}

std::optional<std::filesystem::path> findAsset(const std::filesystem::path& assetsDir,
                                               const std::string& name, AssetKind kind) {
  if (name.empty() || assetsDir.empty()) return std::nullopt;
  // With an error code given, a path that cannot be examined counts as not found instead of
  // throwing.
  std::error_code ignored;
  std::filesystem::path plain = assetsDir / name;
  for (std::string_view ext : assetExtensions(kind))
    if (plain.extension() == ext && std::filesystem::is_regular_file(plain, ignored)) return plain;
  for (std::string_view ext : assetExtensions(kind)) {
    // The extension is appended, not swapped in: "v1.2" is looked for as v1.2.png, where replacing
    // would give v1.png.
    std::filesystem::path candidate = assetsDir / (name + std::string(ext));
    if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
  }
  return std::nullopt;
}

}  // namespace platform
