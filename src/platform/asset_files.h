// platform/asset_files.h — the art, sound or movie file of an asset name below content/assets.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

enum class AssetKind { Picture, Sound, Movie };

// The file extensions each kind is looked for with, in the order they are tried.
std::span<const std::string_view> assetExtensions(AssetKind kind);

// content/assets/NAME.EXT for the first extension of the kind that exists; a name that already carries
// one of the extensions is also taken as it stands.
std::optional<std::filesystem::path> findAsset(const std::filesystem::path& assetsDir,
                                               const std::string& name, AssetKind kind);

}  // namespace platform
