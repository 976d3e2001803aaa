#include "platform/scene_library.h"

#include <algorithm>

#include "platform/content_error.h"
#include "platform/engine.h"
#include "platform/field_reader.h"

namespace platform {

namespace {

// Why scenes the game has used cannot be read again: the first by its file, the others by name.
std::string goneScenes(const std::filesystem::path& contentDir, std::vector<std::string> names) {
  std::error_code ec;
  if (!std::filesystem::is_directory(contentDir, ec))
    return contentDir.string() + ": the content folder is gone (moved or deleted?)";
  std::sort(names.begin(), names.end());
  const std::filesystem::path file = contentDir / "scenes" / (names.front() + ".json");
  std::string text =
      file.string() + (std::filesystem::is_directory(file, ec) ? ": is a folder, not a scene file"
                       : std::filesystem::exists(file, ec)     ? ": is not a regular file"
                                                               : ": is missing (deleted or moved?)");
  text += "; the game has used that scene";
  for (std::size_t i = 1; i < names.size(); ++i)
    text += (i == 1 ? ", and these are missing too: " : ", ") + names[i];
  return text;
}

}  // namespace

int ScenePrototype::indexOf(std::string_view objectName) const {
  auto it = index.find(objectName);
  return it == index.end() ? -1 : it->second;
}

void ScenePrototype::planLoads() {
  roots = 0;
  bound.clear();
  for (auto& o : objects) o.children = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const ObjectPrototype& o = objects[i];
    if (o.parent < 0)
      ++roots;
    else
      ++objects[static_cast<std::size_t>(o.parent)].children;
    for (std::size_t c = 0; c < o.components.size(); ++c)
      if (o.components[c]->bindsObjects())
        bound.emplace_back(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(c));
  }
}

// One pass in file order, every parent before its children, all in one block of storage sized by the
// last load of the same scene.
SceneInstance::SceneInstance(Engine& engine, const ScenePrototype& prototype)
    : storage_(SceneArena::create(prototype.storageBytes)),
      prototype_(&prototype),
      roots_(ArenaAllocator<std::shared_ptr<GameObject>>(storage_)),
      byIndex_(ArenaAllocator<GameObject*>(storage_)) {
  SceneArena& arena = *storage_.arena();
  const auto& protos = prototype.objects;
  byIndex_.resize(protos.size());
  roots_.reserve(prototype.roots);
  const ArenaHold<GameObject> objects(storage_);
  for (std::size_t i = 0; i < protos.size(); ++i) {
    const ObjectPrototype& p = protos[i];
    auto object = std::allocate_shared<GameObject>(objects, engine, p, static_cast<std::uint32_t>(i), arena);
    byIndex_[i] = object.get();
    if (p.parent < 0)
      roots_.push_back(std::move(object));
    else
      byIndex_[static_cast<std::size_t>(p.parent)]->addChild(std::move(object));
  }
  for (auto [object, component] : prototype.bound) byIndex_[object]->components()[component]->bind(*this);
}

SceneInstance::~SceneInstance() {
  // What the scene took by its end, components added while it showed included: the next load of it
  // then fits in one block.
  prototype_->storageBytes = std::max(prototype_->storageBytes, storage_.arena()->bytesUsed());
}

GameObject* SceneInstance::findAny(std::string_view objectName) const {
  int i = prototype_->indexOf(objectName);
  return i < 0 ? nullptr : byIndex_[static_cast<std::size_t>(i)];
}

SceneLibrary::SceneLibrary(std::filesystem::path contentDir, const ComponentRegistry& registry,
                           const HandlerRegistry& handlers)
    : contentDir_(std::move(contentDir)), registry_(registry), handlers_(handlers) {}

const ScenePrototype& SceneLibrary::get(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return *it->second;
  if (!exists(name)) {
    std::string hint = nearestWord(name, names());
    throw ContentError((contentDir_ / "scenes").string() + ": no scene named \"" + name + "\"" +
                       (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
  }
  auto prototype = parseSceneFile(contentDir_ / "scenes" / (name + ".json"), name, registry_, handlers_);
  return *cache_.emplace(name, std::move(prototype)).first->second;
}

void SceneLibrary::reloadAll(const ScenePrototype* inUse) {
  // A scene already used that is gone now would end the game at its next load: the reload is refused,
  // naming what is missing, and the scenes in force stay until the files come back.
  std::vector<std::string> gone;
  for (const auto& [name, old] : cache_)
    if (!exists(name)) gone.push_back(name);
  if (!gone.empty()) throw ContentError(goneScenes(contentDir_, gone));
  std::unordered_map<std::string, std::unique_ptr<ScenePrototype>> fresh;
  for (const auto& [name, old] : cache_)
    fresh.emplace(name,
                  parseSceneFile(contentDir_ / "scenes" / (name + ".json"), name, registry_, handlers_));
  std::vector<std::unique_ptr<ScenePrototype>> kept;
  for (auto& old : retired_)
    if (old.get() == inUse) kept.push_back(std::move(old));
  for (auto& [name, old] : cache_)
    if (old.get() == inUse) kept.push_back(std::move(old));
  retired_ = std::move(kept);
  cache_ = std::move(fresh);
}

bool SceneLibrary::exists(const std::string& name) const {
  // Scene names are plain words: a name with a path separator never reaches the file system.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.starts_with('.')) return false;
  // A folder the game may not look into is no scene either, never an exception in the middle of a frame.
  std::error_code ec;
  return std::filesystem::is_regular_file(contentDir_ / "scenes" / (name + ".json"), ec);
}

std::vector<std::string> SceneLibrary::names() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(contentDir_ / "scenes", ec))
    if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace platform
