// platform/sdl/asset_files.h — finds the art or sound file of an asset name below content/assets.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform::sdl {

// content/assets/NAME.EXT for the first extension that exists; a name that already carries one of the
// extensions is also taken as it stands.
std::optional<std::filesystem::path> findAsset(const std::filesystem::path& assetsDir,
                                               const std::string& name,
                                               std::initializer_list<std::string_view> extensions);

}  // namespace platform::sdl
