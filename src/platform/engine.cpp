#include "platform/engine.h"

#include <algorithm>
#include <optional>

#include "platform/audio_output.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/canvas_rect.h"
#include "platform/device_services.h"
#include "platform/image.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/process_state_base.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/scene_load_gate.h"

namespace platform {

Engine::Engine(EngineServices services, SceneLibrary& scenes, Resources& resources,
               std::unique_ptr<ProcessStateBase> state, HandlerRegistry& handlers)
    : services_(services),
      scenes_(scenes),
      resources_(resources),
      state_(std::move(state)),
      handlers_(handlers) {}

Engine::~Engine() {
  // Components may reach the engine from onDisable/onDestroy, so tear down while it is whole.
  if (scene_)
    for (auto& root : scene_->roots_) teardown(*root);
  for (auto& root : persistent_) teardown(*root);
  if (handlerObject_) teardown(*handlerObject_);
}

void Engine::runFrame(double frameSeconds) {
  deltaTime_ = static_cast<float>(std::min(std::max(frameSeconds, 0.0), kMaxDeltaTime));
  time_ = elapsed_;
  services_.device.advanceFrame();
  for (FrameHooks* hooks : hooks_) hooks->beforeFrame();
  applyPendingLoad();
  startPhase();
  for (const auto& hook : afterStart_) hook();
  for (FrameHooks* hooks : hooks_) hooks->afterStart();
  updatePhase();
  tweens_.advance(deltaTime_, random_);
  applyDestroys();
  startRequestedSounds();
  for (FrameHooks* hooks : hooks_) hooks->beforeDraw();
  translation_.apply(*this);
  if (services_.renderer != nullptr) services_.renderer->render(*this);
  elapsed_ += deltaTime_;
  ++frameCount_;
}

void Engine::loadScene(std::string name) {
  pendingLoad_ = std::move(name);
}

const std::string& Engine::sceneName() const {
  static const std::string none;
  return scene_ ? scene_->name() : none;
}

void Engine::prefetchScene(const std::string& name) {
  if (loadGate_ != nullptr) loadGate_->prefetch(name);
}

void Engine::applyPendingLoad() {
  if (!pendingLoad_) return;
  // Held: the load stays pending, so taps are still turned away and the old scene goes on.
  if (loadGate_ != nullptr && !loadGate_->ready(*pendingLoad_)) return;
  std::string name = std::move(*pendingLoad_);
  pendingLoad_.reset();
  const ScenePrototype& prototype = scenes_.get(name);  // a bad file fails before the old scene goes
  // Progress a save could not write yet gets another chance at every scene change.
  services_.store.save();

  dropSceneFocus();
  // The same scene again (a page turn): what the last page changed is ended and made afresh, the rest
  // of the scene kept as it is, which is what a load would make of it.
  bool again = reusesScenes_ && scene_ && &scene_->prototype() == &prototype && scene_->reusable();
  if (again) {
    scene_->beginRenewal();
    for (std::size_t i = 0; i < scene_->roots_.size(); ++i) retire(*scene_->roots_[i]);
    // Something switched off there may have left for the persistent objects.
    again = scene_->reusable();
  }
  if (scene_ && !again) {
    for (auto& root : scene_->roots_) teardown(*root);
    scene_.reset();
  }
  if (handlerObject_) {
    teardown(*handlerObject_);
    handlerObject_.reset();
  }
  if (again)
    scene_->renew(*this);
  else
    scene_ = std::make_unique<SceneInstance>(*this, prototype);
  std::erase_if(destroyQueue_, [](const auto& o) { return o->destroyed_; });

  for (FrameHooks* hooks : hooks_) hooks->sceneLoaded();
  for (auto& root : scene_->roots_) {
    root->inWorld_ = true;
    root->propagateActivity(true);
  }
}

void Engine::queueStart(Component& component) {
  if (component.startQueued_) return;
  component.startQueued_ = true;
  startQueue_.push_back(&component);
}

void Engine::startPhase() {
  auto sceneOrder = [](const Component* a, const Component* b) {
    const GameObject& oa = a->gameObject();
    const GameObject& ob = b->gameObject();
    // Scene objects come before persistent ones, then the lower order_ first; the stable sort
    // leaves equals, such as components of one object, as they were queued.
    if (oa.persistent_ != ob.persistent_) return ob.persistent_;
    if (oa.order_ != ob.order_) return oa.order_ < ob.order_;
    return false;
  };
  while (!startQueue_.empty()) {
    // Swapped out so that start() can queue further components without disturbing the loop; the
    // next round starts those in the same frame.
    startBatch_.swap(startQueue_);
    std::stable_sort(startBatch_.begin(), startBatch_.end(), sceneOrder);
    for (Component* c : startBatch_) {
      c->startQueued_ = false;
      if (c->started_ || c->gameObject().destroyed_) continue;
      // Switched off again before its start: it starts when it is next switched on.
      if (!c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->start();
    }
    startBatch_.clear();
  }
}

void Engine::updatePhase() {
  // The list is complete before the first update() runs, so components switched on by an update
  // wait for the next frame, and changes to the tree cannot upset the walk.
  updateList_.clear();
  auto collect = [this](auto& self, GameObject& object) -> void {
    for (auto& c : object.components())
      if (c->live_ && c->started_) updateList_.push_back(c.get());
    for (auto& child : object.children_)
      if (child->activeInHierarchy_) self(self, *child);
  };
  forEachRoot([&](GameObject& root) {
    if (root.activeInHierarchy_) collect(collect, root);
  });
  for (Component* c : updateList_)
    if (c->live_ && !c->gameObject().destroyed_) c->update();
}

void Engine::destroy(GameObject& object) {
  if (object.destroyRequested_ || object.destroyed_) return;
  object.touch();
  object.destroyRequested_ = true;
  destroyQueue_.push_back(object.shared_from_this());
}

void Engine::applyDestroys() {
  // A destroy requested by onDestroy joins the queue and is handled in the same pass.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    // Copied, not referenced: a destroy() from onDestroy() grows the vector and may move its
    // storage.
    auto object = destroyQueue_[i];
    if (object->destroyed_) continue;
    teardown(*object);
    detach(*object);
  }
  destroyQueue_.clear();
}

void Engine::teardown(GameObject& object) {
  if (object.destroyed_) return;
  teardownOne(object);
  for (std::size_t i = 0; i < object.children_.size(); ++i) teardown(*object.children_[i]);
}

void Engine::teardownOne(GameObject& object) {
  if (object.destroyed_) return;
  bool wasActive = object.activeInHierarchy_;
  object.activeInHierarchy_ = false;
  if (wasActive) object.disableComponents();
  object.touch();
  object.destroyed_ = true;
  // Components never made were never switched on: nothing to tell.
  for (auto& c : object.components_) {
    if (c->startQueued_) std::erase(startQueue_, c.get());
    if (c->awoken_) c->onDestroy();
  }
  if (!tweens_.idle()) tweens_.forget(object);
  if (scene_ && object.prototypeIndex_ >= 0 && !object.persistent_ &&
      static_cast<std::size_t>(object.prototypeIndex_) < scene_->byIndex_.size() &&
      scene_->byIndex_[object.prototypeIndex_] == &object) {
    scene_->byIndex_[object.prototypeIndex_] = nullptr;
    scene_->takenDown(object);
  }
}

// An object as it was made may still have been switched on and off (without components that changes
// nothing else) and moved (its placement is a public field): both are put back. The leaves, most of a
// scene, are seen to in their parent's loop.
void Engine::retire(GameObject& object) {
  if (object.untouched()) {
    object.activeInHierarchy_ = false;
    object.rect = object.prototype_->rect;
  } else {
    teardownOne(object);
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    GameObject& child = *object.children_[i];
    if (child.untouched() && child.children_.empty()) {
      child.activeInHierarchy_ = false;
      child.rect = child.prototype_->rect;
    } else {
      retire(child);
    }
  }
}

void Engine::dropSceneFocus() {
  if (focused_ == nullptr) return;
  bool kept = false;
  auto walk = [&](auto& self, const GameObject& o) -> void {
    kept = kept || &o == focused_;
    for (std::size_t i = 0; i < o.children_.size() && !kept; ++i) self(self, *o.children_[i]);
  };
  for (std::size_t i = 0; i < persistent_.size() && !kept; ++i) walk(walk, *persistent_[i]);
  if (!kept) setFocused(nullptr);
}

void Engine::detach(GameObject& object) {
  auto keep = object.shared_from_this();
  auto removeFrom = [&](auto& list) {
    std::erase_if(list, [&](const auto& o) { return o.get() == &object; });
  };
  if (object.parent_ != nullptr) {
    object.parent_->touch();
    object.parent_->childrenChanged_ = true;
    removeFrom(object.parent_->children_);
    object.parent_ = nullptr;
  } else {
    if (scene_) removeFrom(scene_->roots_);
    removeFrom(persistent_);
  }
}

void Engine::makePersistent(GameObject& object) {
  if (object.persistent_) return;
  auto keep = object.shared_from_this();
  if (scene_ && object.prototypeIndex_ >= 0 &&
      static_cast<std::size_t>(object.prototypeIndex_) < scene_->byIndex_.size() &&
      scene_->byIndex_[object.prototypeIndex_] == &object) {
    scene_->byIndex_[object.prototypeIndex_] = nullptr;
    scene_->persisted(object);
  }
  detach(object);
  object.persistent_ = true;
  object.inWorld_ = true;
  persistent_.push_back(keep);
  // Its authored references are bound now, while their scene is there to name them.
  auto markChildren = [](auto& self, GameObject& o) -> void {
    o.persistent_ = true;
    o.makeComponents();
    o.home_ = nullptr;
    for (auto& child : o.children_) self(self, *child);
  };
  markChildren(markChildren, object);
}

void Engine::makePersistentUnder(GameObject& object, std::string_view holderName) {
  GameObject* holder = nullptr;
  for (auto& root : persistent_)
    if (root->name() == holderName && !root->destroyed_) holder = root.get();
  if (holder == nullptr) {
    auto made = std::make_shared<GameObject>(*this, std::string(holderName));
    made->order_ = nextRuntimeOrder();
    makePersistent(*made);
    made->activeInHierarchy_ = true;
    holder = made.get();
  }
  makePersistent(object);
  auto keep = object.shared_from_this();
  std::erase_if(persistent_, [&](const auto& o) { return o.get() == &object; });
  holder->addChild(keep);
}

// Depth first, an object before its children. An inactive object hides its whole subtree, even a
// child of the wanted name.
GameObject* Engine::find(std::string_view name) const {
  auto search = [&](auto& self, GameObject& object) -> GameObject* {
    if (!object.activeInHierarchy_) return nullptr;
    if (object.name() == name) return &object;
    for (auto& child : object.children_)
      if (auto* found = self(self, *child)) return found;
    return nullptr;
  };
  GameObject* found = nullptr;
  forEachRoot([&](GameObject& root) {
    if (found == nullptr) found = search(search, root);
  });
  return found;
}

bool Engine::invokeHandler(std::string_view handlerName, GameObject& target) {
  const HandlerRegistry::Handler* handler = handlers_.find(handlerName);
  if (handler == nullptr) return false;
  // The first matching component is reused, so what a handler class keeps in its fields lasts from
  // one press to the next.
  Component* instance = nullptr;
  for (auto& c : target.components())
    if (handler->isInstance(*c)) {
      instance = c.get();
      break;
    }
  if (instance == nullptr) instance = &target.addComponent(handler->create());
  handler->invoke(*instance);
  return true;
}

bool Engine::click(GameObject& buttonObject) {
  auto* button = buttonObject.getComponent<Button>();
  if (button == nullptr) return false;
  // The screen is already being replaced: a tap now would overrule where it is going.
  if (pendingLoad_) return false;
  return invokeHandler(button->handler, buttonObject);
}

// Kept outside both root lists, so find() and updatePhase() do not reach it. applyPendingLoad()
// ends it with the scene, and the next call makes a new one.
GameObject& Engine::sceneHandlerObject() {
  if (!handlerObject_) {
    handlerObject_ = std::make_shared<GameObject>(*this, "(handlers)");
    handlerObject_->inWorld_ = true;
    handlerObject_->activeInHierarchy_ = true;
  }
  return *handlerObject_;
}

void Engine::requestPlay(AudioSource& source) {
  if (std::find(playRequests_.begin(), playRequests_.end(), &source) == playRequests_.end())
    playRequests_.push_back(&source);
}

void Engine::stopSound(AudioSource& source) {
  std::erase(playRequests_, &source);
  if (source.playing_) {
    source.playing_ = false;
    std::erase(playing_, &source);
    services_.audio.stop(source);
  }
}

void Engine::startRequestedSounds() {
  // Finished sounds go first, so that a source that ended and was asked for again in this frame
  // plays anew below; a looping one is left alone.
  std::erase_if(playing_, [this](AudioSource* s) {
    if (s->loop || !services_.audio.finished(*s)) return false;
    s->playing_ = false;
    return true;
  });
  for (AudioSource* source : playRequests_) {
    // A source switched off since its request loses it, as the list is emptied below; one still
    // playing is not restarted.
    if (!source->isActiveAndEnabled() || source->playing_) continue;
    source->playing_ = true;
    playing_.push_back(source);
    services_.audio.play(*source);
  }
  playRequests_.clear();
}

void Engine::setFocused(GameObject* object) {
  focused_ = object;
  focusedName_ = object != nullptr ? object->name() : std::string();
}

GameObject* Engine::focused() const {
  if (focused_ == nullptr) return nullptr;
  // Drawn in tree order: a panel that keeps taps from what lies below it, drawn after the focused
  // button and over its centre, covers it.
  std::optional<Vec2> at;
  bool covered = false;
  auto walk = [&](auto& self, const GameObject& o, Vec2 parentCentre) -> void {
    if (covered || !o.activeInHierarchy()) return;
    const Vec2 centre{parentCentre.x + o.rect.position.x, parentCentre.y + o.rect.position.y};
    if (!at && &o == focused_ && o.name() == focusedName_) {
      at = centre;
    } else if (at) {
      auto* image = o.getComponent<Image>();
      covered = image != nullptr && image->enabled() && image->blocksTaps &&
                CanvasRect{centre, o.rect.size}.contains(*at);
    }
    for (const auto& child : o.children()) self(self, *child, centre);
  };
  forEachRoot([&](GameObject& root) { walk(walk, root, Vec2{}); });
  // A button a panel has opened over cannot be reached: its focus is dropped, not kept for later.
  if (covered) {
    focused_ = nullptr;
    focusedName_.clear();
  }
  return at && !covered ? focused_ : nullptr;
}

}  // namespace platform
