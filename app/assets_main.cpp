// yamitsubaki-assets: the files each scene of a content folder can show or play, as JSON, for the web
// build, which serves them beside the page and fetches a scene's files before the scene loads:
//   {"scenes": {"Title": ["Title1.png", "ui/Button.png", …], …}}
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/command_line.h"
#include "game/scene_files.h"
#include "platform/content_error.h"

namespace {

constexpr int kDone = 0;
constexpr int kBadArguments = 2;
constexpr int kContentFault = 4;

constexpr const char* kUsage =
    "usage: yamitsubaki-assets [--content DIR] [-o FILE]\n"
    "  Writes the files below DIR/assets that each scene can show or play, as JSON, to FILE (default:\n"
    "  standard output).\n";

}  // namespace

int main(int argc, char** argv) {
  app::CommandLine line(argc, argv, {"--content", "-o"}, {"--help"});
  if (!line.error().empty() || line.flag("--help")) {
    (line.flag("--help") ? std::cout : std::cerr)
        << (line.error().empty() ? "" : line.error() + "\n") << kUsage;
    return line.flag("--help") ? kDone : kBadArguments;
  }
  const std::filesystem::path content = line.value("--content").value_or(YAMI_CONTENT_DIR);
  nlohmann::json scenes = nlohmann::json::object();
  try {
    for (const game::SceneFiles& scene : game::sceneFiles(content)) scenes[scene.scene] = scene.files;
  } catch (const platform::ContentError& e) {
    std::cerr << "yamitsubaki-assets: " << e.what() << '\n';
    return kContentFault;
  }
  const std::string text = nlohmann::json{{"scenes", scenes}}.dump() + "\n";
  if (auto file = line.value("-o")) {
    std::ofstream out(*file, std::ios::binary);
    out << text;
    if (!out.flush()) {
      std::cerr << "yamitsubaki-assets: cannot write " << *file << '\n';
      return kContentFault;
    }
  } else {
    std::cout << text;
  }
  return kDone;
}
