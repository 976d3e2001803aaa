// platform/scene_library.h — scene files parsed once into prototypes, and the scenes made from them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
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
  std::uint32_t slot = 0;      // its place among its parent's children, or among the roots
  bool binds = false;          // whether any of its components has references to bind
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
  // What a load needs to know beforehand, so that it makes the scene in one pass: how many roots, each
  // object's children (the objects of `childList` from its `firstChild` to the next object's, the roots
  // last), and how much storage the last load took.
  std::uint32_t roots = 0;
  std::vector<std::uint32_t> firstChild;
  std::vector<std::uint32_t> childList;
  mutable std::size_t storageBytes = 0;

  int indexOf(std::string_view name) const;
  // Counts and lists the children and roots, once all objects are read.
  void planLoads();
};

// One load of a scene: its objects in their authored state. A page turn loads the same scene again:
// the objects it changed are made afresh from their prototypes, as a first load makes them, and the
// others are kept, being still as that load made them.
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
  // The object of that name this load made, still in the scene or made persistent since: what an
  // authored reference names.
  GameObject* madeObject(std::string_view name) const;

 private:
  friend class Engine;
  friend class GameObject;

  // Whether a load of the same scene may keep this one's objects: none of them has left for the
  // persistent ones, where it lives on.
  bool reusable() const { return persisted_.empty(); }
  // Left for the persistent objects: no longer the scene's, but still what its references name.
  void persisted(GameObject& object);
  // An object of this load has changed for the first time.
  void changed(std::uint32_t index) { changed_.push_back(index); }
  // A load of the same scene begins: the objects the engine takes down from now on are remembered, for
  // renew() to take what it can of them.
  void beginRenewal();
  void takenDown(GameObject& object);
  // Makes every object that has changed afresh, in its place (its lifecycle ended already), after the
  // objects' own teardown.
  void renew(Engine& engine);
  // The prototype's children of object `parent` (the roots for the object count).
  std::span<const std::uint32_t> childrenOf(std::size_t parent) const;

  // Declared first, so that the storage is let go of last, after every object of the scene.
  ArenaHold<std::byte> storage_;
  const ScenePrototype* prototype_;
  ObjectList roots_;
  std::vector<GameObject*, ArenaAllocator<GameObject*>> byIndex_;
  std::vector<std::pair<std::uint32_t, std::weak_ptr<GameObject>>> persisted_;
  // The objects changed since this load, each once; then, while renewing: which objects are made
  // afresh, the old ones taken down this load (still in the tree), and the new ones not yet placed
  // under their parent.
  std::vector<std::uint32_t, ArenaAllocator<std::uint32_t>> changed_;
  bool renewal_ = false;
  std::vector<std::uint8_t, ArenaAllocator<std::uint8_t>> renewing_;
  std::vector<GameObject*, ArenaAllocator<GameObject*>> taken_;
  ObjectList unplaced_;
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
