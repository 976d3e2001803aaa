// game/settings.h — content/settings.json: the choices the content makes that are not scene objects.
#pragma once

#include <filesystem>
#include <string>

namespace platform {
class Engine;
}

namespace game {

struct Settings {
  std::string startupScene = "Title";
  std::u16string clearPassword;  // its characters are the pieces the route endings hand out
};

// Throws platform::ContentError naming the file and key.
Settings loadSettings(const std::filesystem::path& file);

// The settings of the running content, read once per program start.
const Settings& settings(platform::Engine& engine);

}  // namespace game
