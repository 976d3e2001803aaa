// platform/scene_library.h — scene files parsed once into prototypes, and the scenes made from them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

namespace platform {

class ComponentRegistry;
class HandlerRegistry;

struct ObjectPrototype {
  std::string name;
  int parent = -1;  // index into ScenePrototype::objects, -1 for a root
  bool active = true;
  RectPlacement rect;
  std::vector<std::unique_ptr<Component>> components;
};

// Lets a name index be searched with a string_view, so that looking an object up allocates nothing.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct ScenePrototype {
  std::string name;
  std::filesystem::path file;
  std::vector<ObjectPrototype> objects;  // file order: every parent before its children
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> index;

  int indexOf(std::string_view name) const;
};

// One load of a scene: its objects in their authored state.
class SceneInstance {
 public:
  SceneInstance(Engine& engine, const ScenePrototype& prototype);

  const std::string& name() const { return prototype_->name; }
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  // By exact name, active or not: the wiring of a scene's controllers to their stage objects.
  GameObject* findAny(std::string_view name) const;

 private:
  friend class Engine;

  const ScenePrototype* prototype_;
  std::vector<std::shared_ptr<GameObject>> roots_;
  std::vector<GameObject*> byIndex_;
};

class SceneLibrary {
 public:
  // Scene files may name the component types of `registry` and the button handlers of `handlers`.
  SceneLibrary(std::filesystem::path contentDir, const ComponentRegistry& registry,
               const HandlerRegistry& handlers);

  // Parses content/scenes/NAME.json on first use; throws ContentError.
  const ScenePrototype& get(const std::string& name);
  bool exists(const std::string& name) const;
  std::vector<std::string> names() const;
  const std::filesystem::path& contentDir() const { return contentDir_; }

 private:
  std::filesystem::path contentDir_;
  const ComponentRegistry& registry_;
  const HandlerRegistry& handlers_;
  std::unordered_map<std::string, std::unique_ptr<ScenePrototype>> cache_;
};

// Parses one scene file; throws ContentError naming the file and place.
std::unique_ptr<ScenePrototype> parseSceneFile(const std::filesystem::path& file, std::string name,
                                               const ComponentRegistry& registry,
                                               const HandlerRegistry& handlers);

}  // namespace platform
