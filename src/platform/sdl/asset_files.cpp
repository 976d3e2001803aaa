/*
 * Looks an asset name up on disk, trying the extensions in the caller's order, and returns nothing
 * when no regular file matches.
 */
#include "platform/sdl/asset_files.h"

namespace platform::sdl {

std::optional<std::filesystem::path> findAsset(const std::filesystem::path& assetsDir,
                                               const std::string& name,
                                               std::initializer_list<std::string_view> extensions) {
  if (name.empty() || assetsDir.empty()) return std::nullopt;
  std::error_code ignored;
  std::filesystem::path plain = assetsDir / name;
  for (std::string_view ext : extensions)
    if (plain.extension() == ext && std::filesystem::is_regular_file(plain, ignored)) return plain;
  for (std::string_view ext : extensions) {
    // The extension is appended, not swapped: "a.b" with ".png" is looked for as "a.b.png".
    std::filesystem::path candidate = assetsDir / (name + std::string(ext));
    if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
  }
  return std::nullopt;
}

}  // namespace platform::sdl
