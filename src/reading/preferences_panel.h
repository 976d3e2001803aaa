// reading/preferences_panel.h — the panel on which the player sets the preferences: one row each, a
// button that steps through the choices or two that turn a volume down and up.
#pragma once

#include <memory>

#include "platform/game_object.h"
#include "reading/preferences.h"

namespace platform {
class Engine;
}

namespace reading {

// What a button of the panel changes.
enum class PreferenceStep {
  TextSpeed,
  AutoDelay,
  SkipMode,
  MusicDown,
  MusicUp,
  VoiceDown,
  VoiceUp,
  EffectDown,
  EffectUp,
  FullScreen
};

// The preferences after one press of that button.
Preferences stepped(const Preferences& preferences, PreferenceStep step);

class PreferencesPanel {
 public:
  explicit PreferencesPanel(platform::Engine& engine);

  bool isOpen() const { return panel_->activeSelf(); }
  void open(const Preferences& preferences);
  void close();
  void show(const Preferences& preferences);

 private:
  std::shared_ptr<platform::GameObject> panel_;
  platform::GameObject* textSpeed_ = nullptr;
  platform::GameObject* autoDelay_ = nullptr;
  platform::GameObject* skipMode_ = nullptr;
  platform::GameObject* music_ = nullptr;
  platform::GameObject* voice_ = nullptr;
  platform::GameObject* effect_ = nullptr;
  platform::GameObject* fullScreen_ = nullptr;
};

}  // namespace reading
