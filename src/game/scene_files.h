// game/scene_files.h — the picture, sound and movie files each scene can show or play, for a build that
// fetches a scene's files before it loads it. Read from the scene files as the game reads them; a route
// scene keeps, of the objects only a row switches on, those the rows of its routes name.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct SceneFiles {
  std::string scene;
  std::vector<std::string> files;  // below content/assets, "/" between folders, sorted; each once
};

// Every scene of the content folder, by name. The same file is found for a name as the backends find
// it. Throws platform::ContentError for a scene file or a book the game could not load.
std::vector<SceneFiles> sceneFiles(const std::filesystem::path& contentDir);

}  // namespace game
