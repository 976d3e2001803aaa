/*
 * Lists, for each scene the library names, the asset files its components refer to. The scenes and
 * the book are loaded with the game's own registrations, the objects named by the routes' rows are
 * gathered by scene, and then each scene's objects are walked and their asset names looked up on
 * disk. The registries are filled before the scene library is built on them, and the row names
 * must be complete before the walk begins.
 */
#include "game/scene_files.h"

#include <map>
#include <optional>
#include <set>

#include "game/registration.h"
#include "platform/asset_files.h"
#include "platform/audio_source.h"
#include "platform/component_registry.h"
#include "platform/handler_registry.h"
#include "platform/image.h"
#include "platform/movie.h"
#include "platform/scene_library.h"
#include "scenario/book_loader.h"
#include "scenario/routes.h"
#include "scenario/row_objects.h"

namespace game {
namespace {

// The asset an element of an object names, and its kind; none for components that name no file.
std::optional<std::pair<std::string, platform::AssetKind>> assetOf(const platform::Component& component) {
  if (auto* image = dynamic_cast<const platform::Image*>(&component))
    return std::pair{image->picture, platform::AssetKind::Picture};
  if (auto* audio = dynamic_cast<const platform::AudioSource*>(&component))
    return std::pair{audio->clip, platform::AssetKind::Sound};
  if (auto* movie = dynamic_cast<const platform::Movie*>(&component))
    return std::pair{movie->clip, platform::AssetKind::Movie};
  return std::nullopt;
}

}  // namespace

std::vector<SceneFiles> sceneFiles(const std::filesystem::path& contentDir) {
  platform::ComponentRegistry components;
  platform::HandlerRegistry handlers;
  registerComponents(components);
  registerHandlers(handlers);
  platform::SceneLibrary scenes(contentDir, components, handlers);
  const auto book = scenario::loadBook(contentDir / "book1.json");

  const std::set<std::string> rowSwitched = scenario::rowSwitchedObjects();
  std::map<std::string, std::set<std::string>, std::less<>> namedByRows;  // by route scene
  for (const scenario::Route& route : scenario::kRoutes) {
    std::set<std::string> named = scenario::routeObjects(*book, route.number);
    // Merged rather than assigned, so routes that share a scene add up. The entry is made even
    // when a route names no object, which still marks its scene as a route scene below.
    namedByRows[std::string(route.scene)].merge(named);
  }

  const std::filesystem::path assets = contentDir / "assets";
  std::vector<SceneFiles> out;
  for (const std::string& name : scenes.names()) {
    const platform::ScenePrototype& prototype = scenes.get(name);
    auto routeScene = namedByRows.find(name);
    std::set<std::string> files;
    for (const platform::ObjectPrototype& object : prototype.objects) {
      // Both tests go by object name. In a scene without a route nothing is skipped.
      if (routeScene != namedByRows.end() && rowSwitched.contains(object.name) &&
          !routeScene->second.contains(object.name))
        continue;
      // A name with no file on disk is passed over without an error. The set drops repeats and
      // sorts; ASSETS/bg/a.png is kept as bg/a.png.
      for (const auto& component : object.components)
        if (auto asset = assetOf(*component))
          if (auto file = platform::findAsset(assets, asset->first, asset->second))
            files.insert(file->lexically_relative(assets).generic_string());
    }
    out.push_back({name, {files.begin(), files.end()}});
  }
  return out;
}

}  // namespace game
