// tests/support/engine_world.h — an engine on the headless backend over a content folder the test
// writes, with a Probe component that reports its lifecycle to the log.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/handler_registry.h"
#include "platform/headless/headless_font_metrics.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_log.h"
#include "platform/headless/recording_services.h"
#include "platform/memory_store.h"
#include "platform/process_state_base.h"
#include "platform/resources.h"
#include "platform/scene_library.h"
#include "support/temp_content.h"

namespace testing_support {

// Writes "<label> <event>" to the log for every lifecycle call, and acts on other objects on cue.
class Probe final : public platform::ComponentOf<Probe> {
 public:
  std::string label;  // the object's name when empty
  platform::ObjectRef activateOnStart;
  platform::ObjectRef deactivateOnUpdate;
  platform::ObjectRef destroyOnUpdate;
  std::string loadOnUpdate;

  static constexpr auto kFields = std::tuple{
      platform::field("label", &Probe::label),
      platform::field("activateOnStart", &Probe::activateOnStart),
      platform::field("deactivateOnUpdate", &Probe::deactivateOnUpdate),
      platform::field("destroyOnUpdate", &Probe::destroyOnUpdate),
      platform::field("loadOnUpdate", &Probe::loadOnUpdate),
  };

  // A handler: counts presses per handler object.
  void Tap();
  int taps = 0;

 protected:
  void awake() override { say("awake"); }
  void onEnable() override { say("enable"); }
  void start() override;
  void update() override;
  void onDisable() override { say("disable"); }
  void onDestroy() override { say("destroy"); }

 private:
  void say(const std::string& event);
};

struct NoState final : platform::ProcessStateBase {
  int counter = 0;
  std::vector<platform::NamedValue> namedValues() override { return {{"Test.counter", &counter}}; }
};

class EngineWorld {
 public:
  EngineWorld();

  TempContent content;
  platform::ComponentRegistry registry;
  platform::HandlerRegistry handlers;
  platform::headless::RecordingLog log;
  platform::headless::RecordingServices services{log};
  platform::headless::RecordingAudio audio;
  platform::headless::HeadlessFontMetrics fonts;
  platform::MemoryStore store;
  platform::Resources resources{content.dir()};
  platform::SceneLibrary scenes{content.dir(), registry, handlers};
  std::unique_ptr<platform::Engine> engine;

  void frames(int count = 1, double dt = 1.0 / 60.0);
  // The log lines written since the previous call.
  std::vector<std::string> events();
  platform::GameObject& object(const std::string& name);
  void setRenderer(platform::Renderer* renderer);
};

}  // namespace testing_support
