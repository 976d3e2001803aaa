/*
 * Runs an engine whose Probe components write each lifecycle call to a shared log, which tests
 * step with frames() and read back through events(). Probe also acts on other objects during start
 * and update, after logging its own event, so the log shows the cause before its effects.
 */
#include "support/engine_world.h"

#include <stdexcept>

namespace testing_support {

void Probe::say(const std::string& event) {
  engine().log().write((label.empty() ? gameObject().name() : label) + " " + event);
}

void Probe::Tap() {
  say("tap " + std::to_string(++taps));
}

void Probe::start() {
  say("start");
  activateOnStart.setActive(true);
}

void Probe::update() {
  say("update");
  deactivateOnUpdate.setActive(false);
  if (destroyOnUpdate) engine().destroy(*destroyOnUpdate.get());
  if (!loadOnUpdate.empty()) engine().loadScene(loadOnUpdate);
}

EngineWorld::EngineWorld() {
  platform::addPlatformComponents(registry);
  registry.add<Probe>("Probe");
  handlers.add<Probe>("Probe", "Tap", &Probe::Tap);
  setRenderer(nullptr);
}

void EngineWorld::setRenderer(platform::Renderer* renderer) {
  // Calling this again replaces the engine and its NoState, while the log, store and registries
  // carry on.
  engine = std::make_unique<platform::Engine>(
      platform::EngineServices{log, services, audio, fonts, store, renderer}, scenes, resources,
      std::make_unique<NoState>(), handlers);
}

void EngineWorld::frames(int count, double dt) {
  for (int i = 0; i < count; ++i) engine->runFrame(dt);
}

std::vector<std::string> EngineWorld::events() {
  return log.takeNew();
}

platform::GameObject& EngineWorld::object(const std::string& name) {
  // Looks in the current scene first, if there is one, then asks the engine.
  platform::GameObject* found = engine->scene() ? engine->scene()->findAny(name) : nullptr;
  if (found == nullptr) found = engine->find(name);
  if (found == nullptr) throw std::runtime_error("no object " + name);
  return *found;
}

}  // namespace testing_support
