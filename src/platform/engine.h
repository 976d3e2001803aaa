// platform/engine.h — the frame loop, the current scene, persistent objects and the services behind them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"
#include "platform/handler_registry.h"
#include "platform/line_breaker.h"
#include "platform/scene_library.h"
#include "platform/translation.h"
#include "platform/tween_runner.h"

namespace platform {

class AudioOutput;
class AudioSource;
class DeviceServices;
class FontMetrics;
struct InputMap;
class KeyValueStore;
class Log;
class ProcessStateBase;
class Renderer;
class Resources;
class SceneLoadGate;

// What the engine runs on: one backend's services, the store and the program's own state.
struct EngineServices {
  Log& log;
  DeviceServices& device;
  AudioOutput& audio;
  FontMetrics& fonts;
  KeyValueStore& store;
  Renderer* renderer = nullptr;  // none: frames are not drawn
};

// What acts around the frames on whatever scene is showing, without belonging to one.
class FrameHooks {
 public:
  virtual ~FrameHooks() = default;
  // At the start of a frame, before its pending load: what it does counts as a button press between
  // frames.
  virtual void beforeFrame() {}
  // A scene has just been loaded; none of its components has woken or started yet.
  virtual void sceneLoaded() {}
  // The frame's start phase is over: what a scene's own start did (a jump onward, say) is done.
  virtual void afterStart() {}
  // Everything of the frame is done but its drawing: what is drawn may still be eased.
  virtual void beforeDraw() {}
};

// Frame: (1) a pending scene load; (2) start phase, repeated until no component is left unstarted, in
// scene order; (3) update phase in scene order; (4) tweens; (5) deferred destroys; (6) sounds switched
// on this frame start; (7) the hooks' beforeDraw, render. Button handlers run between frames.
class Engine {
 public:
  static constexpr double kMaxDeltaTime = 1.0 / 3.0;

  Engine(EngineServices services, SceneLibrary& scenes, Resources& resources,
         std::unique_ptr<ProcessStateBase> state, HandlerRegistry& handlers);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  void runFrame(double frameSeconds);

  // Time of the current frame: frame time capped at 1/3 s, and seconds since start at its beginning.
  float deltaTime() const { return deltaTime_; }
  float time() const { return static_cast<float>(time_); }
  double elapsed() const { return elapsed_; }
  std::uint64_t frameCount() const { return frameCount_; }

  // Takes effect at the start of the next frame, or of the first frame the load gate lets it through;
  // the last request wins.
  void loadScene(std::string name);
  // Off, a load of the scene already showing (a page turn) makes it afresh instead of keeping what the
  // last page left as it was made: for comparing the two.
  void setReusesScenes(bool on) { reusesScenes_ = on; }
  // A backend that fetches each scene's files holds loads until they are in (none: loads go at once).
  void setLoadGate(SceneLoadGate* gate) { loadGate_ = gate; }
  // Tells the load gate of a scene likely to be loaded soon; nothing without one.
  void prefetchScene(const std::string& name);
  const std::string& sceneName() const;
  bool loadPending() const { return pendingLoad_.has_value(); }
  const std::optional<std::string>& pendingScene() const { return pendingLoad_; }
  const SceneInstance* scene() const { return scene_.get(); }
  SceneInstance* scene() { return scene_.get(); }

  // Deferred to the end of the frame.
  void destroy(GameObject& object);
  // Moves the object out of the scene so that later loads keep it.
  void makePersistent(GameObject& object);
  // The same, placing it under the persistent root `holder` (made on first use), so that it can be
  // found by the holder's name whatever it is called itself.
  void makePersistentUnder(GameObject& object, std::string_view holder);

  // By exact name among active objects of the current scene, then the persistent ones.
  GameObject* find(std::string_view name) const;
  // Every root, scene first, then persistent: the tree order in which objects are updated and drawn.
  template <class Fn>
  void forEachRoot(Fn&& fn) const;

  // A button press: runs the button's handler on its handler component (added when missing).
  // Returns false when the object has no button, its handler is unknown, or a scene load is pending.
  bool click(GameObject& buttonObject);
  // Runs a handler on a component of its class on `target` (added when missing).
  bool invokeHandler(std::string_view handler, GameObject& target);
  // The object that holds handler components for calls without a button, one per scene visit.
  GameObject& sceneHandlerObject();

  // Sounds: switched on during a frame, they start when the frame ends, after the destroys.
  void requestPlay(AudioSource& source);
  void stopSound(AudioSource& source);
  const std::vector<AudioSource*>& playingSounds() const { return playing_; }

  TweenRunner& tweens() { return tweens_; }
  // The reader's high-contrast look, for the renderer: opaque plates, white letters with an outline, a
  // thicker focus ring. Nothing but the drawing heeds it.
  bool highContrast() const { return highContrast_; }
  void setHighContrast(bool on) { highContrast_ = on; }
  LineBreaker& lineBreaker() { return lineBreaker_; }
  // The language of the program's own texts, laid over the stage before each drawing.
  Translation& translation() { return translation_; }
  const Translation& translation() const { return translation_; }
  std::mt19937& random() { return random_; }

  Log& log() const { return services_.log; }
  DeviceServices& device() const { return services_.device; }
  AudioOutput& audio() const { return services_.audio; }
  FontMetrics& fonts() const { return services_.fonts; }
  KeyValueStore& store() const { return services_.store; }
  Resources& resources() const { return resources_; }
  SceneLibrary& scenes() const { return scenes_; }
  HandlerRegistry& handlers() const { return handlers_; }
  ProcessStateBase& processState() const { return *state_; }

  // Hooks run in the order added; each must outlive the engine or be removed first.
  void addFrameHooks(FrameHooks& hooks) { hooks_.push_back(&hooks); }
  void removeFrameHooks(FrameHooks& hooks) { std::erase(hooks_, &hooks); }
  const std::vector<FrameHooks*>& frameHooks() const { return hooks_; }

  // Scene order of objects created at run time: after everything the scene file declared.
  std::uint32_t nextRuntimeOrder() { return runtimeOrder_++; }

  // The game's table of inputs and their actions; none: the routing's own meaning of the page keys.
  void setInputMap(InputMap* map) { inputMap_ = map; }
  InputMap* inputMap() const { return inputMap_; }

  // The button the keyboard or the pad would press; null when none, when it is no longer on the
  // stage (a new scene, say), or when a panel that keeps taps from what lies below has opened over it.
  void setFocused(GameObject* object);
  GameObject* focused() const;

  // Runs every frame after the start phase, when a new page has been presented and before anything of
  // it has moved: the place for what watches pages from above the story.
  void addAfterStart(std::function<void()> hook) { afterStart_.push_back(std::move(hook)); }

  // The game asks to end, as when the window is closed; the window and the runner stop at their next look.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class GameObject;
  friend class SceneInstance;

  void applyPendingLoad();
  // Before the showing scene is loaded again: ends the lifecycle of every object of it that may have
  // changed, as taking the whole scene down would and in the same order, and puts the others back as
  // they were made, for the scene to keep.
  void retire(GameObject& object);
  // A focus on an object of the scene being replaced goes with it.
  void dropSceneFocus();
  void startPhase();
  void updatePhase();
  void applyDestroys();
  void startRequestedSounds();
  void teardown(GameObject& object);
  // The object alone, its children left as they are.
  void teardownOne(GameObject& object);
  void detach(GameObject& object);
  void queueStart(Component& component);

  EngineServices services_;
  SceneLibrary& scenes_;
  Resources& resources_;
  std::unique_ptr<ProcessStateBase> state_;
  HandlerRegistry& handlers_;

  std::unique_ptr<SceneInstance> scene_;
  std::vector<std::shared_ptr<GameObject>> persistent_;
  std::shared_ptr<GameObject> handlerObject_;
  std::optional<std::string> pendingLoad_;
  std::vector<FrameHooks*> hooks_;
  SceneLoadGate* loadGate_ = nullptr;

  std::vector<Component*> startQueue_;
  std::vector<Component*> startBatch_;
  std::vector<Component*> updateList_;
  std::vector<std::shared_ptr<GameObject>> destroyQueue_;
  std::vector<AudioSource*> playRequests_;
  std::vector<AudioSource*> playing_;
  TweenRunner tweens_;
  bool highContrast_ = false;
  LineBreaker lineBreaker_;
  Translation translation_;
  std::mt19937 random_{20261223u};

  InputMap* inputMap_ = nullptr;
  // Kept by address and name, and looked for again on each ask: the object may be gone.
  // Dropped by focused() once a panel covers the button.
  mutable GameObject* focused_ = nullptr;
  mutable std::string focusedName_;
  std::vector<std::function<void()>> afterStart_;
  bool quitRequested_ = false;
  bool reusesScenes_ = true;

  float deltaTime_ = 0;
  double time_ = 0;
  double elapsed_ = 0;
  std::uint64_t frameCount_ = 0;
  std::uint32_t runtimeOrder_ = 1u << 30;
};

template <class Fn>
void Engine::forEachRoot(Fn&& fn) const {
  if (scene_)
    for (const auto& root : scene_->roots()) fn(*root);
  for (const auto& root : persistent_) fn(*root);
}

}  // namespace platform
