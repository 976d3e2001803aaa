#include "platform/scene_library.h"

#include <algorithm>

#include "platform/content_error.h"
#include "platform/engine.h"
#include "platform/field_reader.h"

namespace platform {

int ScenePrototype::indexOf(std::string_view objectName) const {
  auto it = index.find(objectName);
  return it == index.end() ? -1 : it->second;
}

SceneInstance::SceneInstance(Engine& engine, const ScenePrototype& prototype) : prototype_(&prototype) {
  const auto& protos = prototype.objects;
  byIndex_.resize(protos.size());
  std::vector<std::shared_ptr<GameObject>> made(protos.size());
  for (std::size_t i = 0; i < protos.size(); ++i) {
    const ObjectPrototype& p = protos[i];
    auto object = std::make_shared<GameObject>(engine, p.name);
    object->activeSelf_ = p.active;
    object->rect = p.rect;
    object->order_ = static_cast<std::uint32_t>(i);
    object->prototypeIndex_ = static_cast<int>(i);
    for (const auto& c : p.components) object->attachUnawake(c->clone());
    byIndex_[i] = object.get();
    if (p.parent < 0)
      roots_.push_back(object);
    else
      made[static_cast<std::size_t>(p.parent)]->addChild(object);
    made[i] = std::move(object);
  }
  for (auto* object : byIndex_)
    for (const auto& c : object->components()) c->bind(*this);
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

bool SceneLibrary::exists(const std::string& name) const {
  // Scene names are plain words: a name with a path separator never reaches the file system.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.starts_with('.')) return false;
  return std::filesystem::is_regular_file(contentDir_ / "scenes" / (name + ".json"));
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
