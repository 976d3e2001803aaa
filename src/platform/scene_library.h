// platform/scene_library.h — scene files parsed once into prototypes, and the scenes made from them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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
  FrameSlot frame = FrameSlot::Stage;
  std::vector<std::unique_ptr<Component>> components;
  std::uint32_t children = 0;  // how many objects name this one as their parent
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
  // What a load needs to know beforehand, so that it makes the scene in one pass: how many roots,
  // which components have references to bind (object and component index, in scene order), and how
  // much storage the last load took.
  std::uint32_t roots = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> bound;
  mutable std::size_t storageBytes = 0;

  int indexOf(std::string_view name) const;
  // Counts the children and roots and lists the bound components, once all objects are read.
  void planLoads();
};

// One load of a scene: its objects in their authored state.
class SceneInstance {
 public:
  SceneInstance(Engine& engine, const ScenePrototype& prototype);
  SceneInstance(const SceneInstance&) = delete;
  SceneInstance& operator=(const SceneInstance&) = delete;
  ~SceneInstance();

  const std::string& name() const { return prototype_->name; }
  const ScenePrototype& prototype() const { return *prototype_; }
  const ObjectList& roots() const { return roots_; }
  // By exact name, active or not: the wiring of a scene's controllers to their stage objects.
  GameObject* findAny(std::string_view name) const;

 private:
  friend class Engine;

  // Declared first, so that the storage is let go of last, after every object of the scene.
  ArenaHold<std::byte> storage_;
  const ScenePrototype* prototype_;
  ObjectList roots_;
  std::vector<GameObject*, ArenaAllocator<GameObject*>> byIndex_;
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
  // Parses every scene already used afresh, for the authors' live reload: all of them or, when one
  // throws ContentError or is gone (deleted, moved, a folder in its place), none. Scenes loaded later are
  // made from the new files; `inUse`, the prototype of the scene on the stage, is kept alive until the next
  // reload, since its objects point into it.
  void reloadAll(const ScenePrototype* inUse);

 private:
  std::filesystem::path contentDir_;
  const ComponentRegistry& registry_;
  const HandlerRegistry& handlers_;
  std::unordered_map<std::string, std::unique_ptr<ScenePrototype>> cache_;
  std::vector<std::unique_ptr<ScenePrototype>> retired_;
};

// Parses one scene file; throws ContentError naming the file and place.
std::unique_ptr<ScenePrototype> parseSceneFile(const std::filesystem::path& file, std::string name,
                                               const ComponentRegistry& registry,
                                               const HandlerRegistry& handlers);

}  // namespace platform
