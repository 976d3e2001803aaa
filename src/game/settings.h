// game/settings.h — content/settings.json: the choices the content makes that are not scene objects.
#pragma once

#include <filesystem>
#include <string>

namespace game {

struct Settings {
  std::string startupScene = "Title";
};

// Throws platform::ContentError naming the file and key.
Settings loadSettings(const std::filesystem::path& file);

}  // namespace game
