#include "platform/scene_library.h"

#include <algorithm>
#include <cstring>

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
  const std::size_t count = objects.size();
  roots = 0;
  firstChild.assign(count + 2, 0);
  for (auto& o : objects) o.children = 0;
  for (ObjectPrototype& o : objects) {
    const std::size_t parent = o.parent < 0 ? count : static_cast<std::size_t>(o.parent);
    if (o.parent < 0)
      o.slot = roots++;
    else
      o.slot = objects[parent].children++;
    ++firstChild[parent + 1];
    o.binds = std::any_of(o.components.begin(), o.components.end(),
                          [](const auto& c) { return c->bindsObjects(); });
  }
  for (std::size_t i = 1; i < firstChild.size(); ++i) firstChild[i] += firstChild[i - 1];
  // File order puts every object after the ones before it under the same parent.
  childList.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const ObjectPrototype& o = objects[i];
    const std::size_t parent = o.parent < 0 ? count : static_cast<std::size_t>(o.parent);
    childList[firstChild[parent] + o.slot] = static_cast<std::uint32_t>(i);
  }
}

// One pass in file order, every parent before its children, all in one block of storage sized by the
// last load of the same scene.
SceneInstance::SceneInstance(Engine& engine, const ScenePrototype& prototype)
    : storage_(SceneArena::create(prototype.storageBytes)),
      prototype_(&prototype),
      roots_(ArenaAllocator<std::shared_ptr<GameObject>>(storage_)),
      byIndex_(ArenaAllocator<GameObject*>(storage_)),
      changed_(ArenaAllocator<std::uint32_t>(storage_)),
      renewing_(ArenaAllocator<std::uint8_t>(storage_)),
      taken_(ArenaAllocator<GameObject*>(storage_)),
      unplaced_(ArenaAllocator<std::shared_ptr<GameObject>>(storage_)) {
  SceneArena& arena = *storage_.arena();
  const auto& protos = prototype.objects;
  byIndex_.resize(protos.size());
  roots_.reserve(prototype.roots);
  const ArenaHold<GameObject> objects(storage_);
  for (std::size_t i = 0; i < protos.size(); ++i) {
    const ObjectPrototype& p = protos[i];
    auto object =
        std::allocate_shared<GameObject>(objects, engine, p, static_cast<std::uint32_t>(i), arena, *this);
    byIndex_[i] = object.get();
    if (p.parent < 0) {
      roots_.push_back(std::move(object));
    } else {
      GameObject& parent = *byIndex_[static_cast<std::size_t>(p.parent)];
      object->parent_ = &parent;
      parent.children_.push_back(std::move(object));
    }
  }
}

std::span<const std::uint32_t> SceneInstance::childrenOf(std::size_t parent) const {
  const auto& first = prototype_->firstChild;
  return std::span<const std::uint32_t>(prototype_->childList)
      .subspan(first[parent], first[parent + 1] - first[parent]);
}

// From the last object to the first, so that each one's children are there to take when it is made
// afresh: a child kept goes under its new parent, and one made afresh under a parent kept takes its old
// place there. A parent whose children are still the authored ones hands their list on whole. The roots
// are always made afresh: a new visit of the scene shows as new roots. An object made afresh that the
// engine's teardown did not reach (it changed after) is taken down here: it was not switched on, or
// the teardown would have reached it, so there is nothing to tell it.
void SceneInstance::renew(Engine& engine) {
  const auto& protos = prototype_->objects;
  for (std::uint32_t r : childrenOf(protos.size())) {
    if (byIndex_[r] != nullptr)
      byIndex_[r]->touch();
    else
      changed_.push_back(r);
  }
  std::sort(changed_.begin(), changed_.end());
  changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
  for (std::uint32_t i : changed_) renewing_[i] = 1;
  SceneArena& arena = *storage_.arena();
  const ArenaHold<GameObject> objects(storage_);
  for (std::size_t k = changed_.size(); k-- > 0;) {
    const std::size_t i = changed_[k];
    const ObjectPrototype& p = protos[i];
    if (byIndex_[i] != nullptr) engine.teardownOne(*byIndex_[i]);
    GameObject* old = std::exchange(taken_[i], nullptr);
    auto made =
        std::allocate_shared<GameObject>(objects, engine, p, static_cast<std::uint32_t>(i), arena, *this);
    const std::span<const std::uint32_t> children = childrenOf(i);
    if (old != nullptr && !old->childrenChanged_ && old->children_.size() == children.size()) {
      made->children_.swap(old->children_);
      for (std::size_t k = 0; k < children.size(); ++k) {
        std::shared_ptr<GameObject>& child = made->children_[k];
        if (renewing_[children[k]] != 0) child = std::move(unplaced_[children[k]]);
        child->parent_ = made.get();
      }
    } else {
      for (std::uint32_t c : children) {
        std::shared_ptr<GameObject> child =
            renewing_[c] != 0 ? std::move(unplaced_[c])
                              : byIndex_[c]->std::enable_shared_from_this<GameObject>::shared_from_this();
        child->parent_ = made.get();
        made->children_.push_back(std::move(child));
      }
    }
    byIndex_[i] = made.get();
    const auto parent = static_cast<std::size_t>(p.parent);
    if (p.parent >= 0 && renewing_[parent] == 0) {
      GameObject& kept = *byIndex_[parent];
      made->parent_ = &kept;
      kept.children_[p.slot] = std::move(made);
    } else {
      unplaced_[i] = std::move(made);
    }
  }
  roots_.clear();
  for (std::uint32_t r : childrenOf(protos.size())) roots_.push_back(std::move(unplaced_[r]));
  for (std::uint32_t i : changed_) renewing_[i] = 0;
  changed_.clear();
  renewal_ = false;
}

void SceneInstance::beginRenewal() {
  renewal_ = true;
  taken_.resize(prototype_->objects.size());
  unplaced_.resize(prototype_->objects.size());
  renewing_.resize(prototype_->objects.size());
}

void SceneInstance::takenDown(GameObject& object) {
  if (renewal_) taken_[static_cast<std::size_t>(object.prototypeIndex_)] = &object;
}

void SceneInstance::persisted(GameObject& object) {
  persisted_.emplace_back(static_cast<std::uint32_t>(object.prototypeIndex_), object.weak_from_this());
}

// The prototype is written to here, so it must outlive its instances.
SceneInstance::~SceneInstance() {
  // What the scene took by its end, components added while it showed included: the next load of it
  // then fits in one block.
  prototype_->storageBytes = std::max(prototype_->storageBytes, storage_.arena()->bytesUsed());
}

GameObject* SceneInstance::findAny(std::string_view objectName) const {
  int i = prototype_->indexOf(objectName);
  return i < 0 ? nullptr : byIndex_[static_cast<std::size_t>(i)];
}

GameObject* SceneInstance::madeObject(std::string_view objectName) const {
  int i = prototype_->indexOf(objectName);
  if (i < 0) return nullptr;
  if (GameObject* object = byIndex_[static_cast<std::size_t>(i)]) return object;
  for (const auto& [index, object] : persisted_)
    if (index == static_cast<std::uint32_t>(i)) return object.lock().get();
  return nullptr;
}

SceneLibrary::SceneLibrary(std::filesystem::path contentDir, const ComponentRegistry& registry,
                           const HandlerRegistry& handlers)
    : contentDir_(std::move(contentDir)), registry_(registry), handlers_(handlers) {}

// The reference stays valid as the cache grows, because the map holds pointers. A failed parse
// throws before anything is cached, so the next call reads the file again.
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
  // If the folder cannot be opened, ec takes the error and the list is empty. Subfolders are not
  // searched.
  for (const auto& entry : std::filesystem::directory_iterator(contentDir_ / "scenes", ec))
    if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace platform
