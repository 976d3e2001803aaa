// reading/preferences_panel.h — the panel on which the player sets the preferences: one row each, a
// button that steps through the choices or two that turn a volume down and up.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"
#include "platform/input_map.h"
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
  FullScreen,
  QuickMenu,
  TextSize,
  ReducedMotion,
  HighContrast,
  Language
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

  // The 操作 page: each action's keys and gamepad buttons in `map`, the action waiting for a new key
  // (none: empty) and what the last change came to.
  bool onControlsPage() const { return controls_->activeSelf(); }
  void showControlsPage(bool on);
  void showControls(const platform::InputMap& map, std::string_view waitingFor, std::u16string message);
  // Below 書き出す and 読み込む: what the last of them came to.
  void showSavesMessage(std::u16string message);
  // すべてダウンロード, shown only once offered: what its button says, and the share fetched on the bar
  // below it (none: no bar).
  void showDownload(std::u16string label, std::optional<float> share);

 private:
  void addDownload(platform::GameObject& panel);

  std::shared_ptr<platform::GameObject> panel_;
  platform::GameObject* main_ = nullptr;
  platform::GameObject* controls_ = nullptr;
  platform::GameObject* controlsMessage_ = nullptr;
  std::vector<platform::GameObject*> keys_;     // by rebindableActions()
  std::vector<platform::GameObject*> gamepad_;  // likewise
  platform::GameObject* textSpeed_ = nullptr;
  platform::GameObject* autoDelay_ = nullptr;
  platform::GameObject* skipMode_ = nullptr;
  platform::GameObject* music_ = nullptr;
  platform::GameObject* voice_ = nullptr;
  platform::GameObject* effect_ = nullptr;
  platform::GameObject* fullScreen_ = nullptr;
  platform::GameObject* quickMenu_ = nullptr;
  platform::GameObject* savesMessage_ = nullptr;
  platform::GameObject* download_ = nullptr;
  platform::GameObject* downloadTrack_ = nullptr;
  platform::GameObject* downloadFill_ = nullptr;
  platform::GameObject* textSize_ = nullptr;
  platform::GameObject* reducedMotion_ = nullptr;
  platform::GameObject* highContrast_ = nullptr;
  platform::GameObject* selfVoicing_ = nullptr;
  platform::GameObject* language_ = nullptr;
};

}  // namespace reading
