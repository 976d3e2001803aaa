// state/settings.h — content/settings.json: the choices the content makes that are not scene objects.
#pragma once

#include <filesystem>
#include <string>

#include "state/scene_names.h"

namespace platform {
class Engine;
}

namespace state {

// The web pages the staff panel links to, by the handler that opens each.
struct Links {
  std::string SakuyamiURL;   // a sibling app's store page
  std::string HotarubiURL;   // a second sibling app's store page
  std::string MyTwitterURL;  // the makers' social-media page
  std::string PraivasyURL;   // the privacy policy
  std::string KESTRELURL;    // a collaborator's social-media page
};

struct Settings {
  std::string startupScene = "Title";
  std::u16string clearPassword;  // its characters are the pieces the route endings hand out
  Links links;
  std::string shareUrl;  // the game's web page, at the end of the share text
};

// Throws platform::ContentError naming the file and key.
Settings loadSettings(const std::filesystem::path& file);

// The settings of the running content, read once per program start.
const Settings& settings(platform::Engine& engine);

}  // namespace state
