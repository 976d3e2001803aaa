// reading/reading_aids.h — what the player has for reading beyond the story's own controls: the habitual
// shortcuts (menu, back, page, hiding the text box, skip and auto-reading), the history of the pages
// read, the preferences and the question before quitting from the title. One object per run, set on the
// engine as its input bindings; nothing of it changes what a page does while it is not used.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/input_routing.h"
#include "reading/history.h"
#include "reading/history_panel.h"
#include "reading/preferences.h"
#include "reading/preferences_file.h"
#include "reading/preferences_panel.h"

namespace platform {
class Engine;
class GameObject;
class ScaledAudio;
class ScreenMode;
}  // namespace platform

namespace reading {

class ReadingModes;

class ReadingAids final : public platform::InputBindings {
 public:
  // `audio` takes the volumes and `screen` full screen; either may be missing (no window).
  ReadingAids(platform::Engine& engine, PreferencesFile file, platform::ScaledAudio* audio,
              platform::ScreenMode* screen);
  ~ReadingAids() override;
  ReadingAids(const ReadingAids&) = delete;
  ReadingAids& operator=(const ReadingAids&) = delete;

  const History& history() const { return history_; }
  const Preferences& preferences() const { return preferences_; }
  // Applied at once, and kept in the file.
  void setPreferences(const Preferences& preferences);

  // Skip and auto-reading, where the game has them.
  void setModes(ReadingModes* modes) { modes_ = modes; }
  ReadingModes* modes() const { return modes_; }
  // The game is closing: the reading modes may keep the page showing.
  void closing();

  bool takesInput() override;
  platform::GameObject* tapControl(platform::InputRouting& routing) override;
  std::optional<Result> key(platform::Key key, platform::InputRouting& routing) override;
  Result gesture(platform::Gesture gesture, platform::InputRouting& routing) override;
  void hold(platform::Key key, bool down) override;

  // The panels' buttons.
  void openHistory();
  void closeHistory();
  void replayVoice(int line);
  void openPreferences();
  void closePreferences();
  void step(PreferenceStep step);
  void answerQuit(bool quit);
  // The title's つづきから.
  void continueReading();

 private:
  void afterStart();
  void pageShown();
  void applyTextSpeed();
  void applyPreferences();
  void adoptScreenMode();

  bool onStoryPage() const;
  bool anyPanelOpen() const;
  std::optional<Result> panelKey(platform::Key key);
  Result panelGesture(platform::Gesture gesture);
  void closePanels();
  Result toggleMenu(platform::InputRouting& routing);
  Result leaveScreen(platform::InputRouting& routing);
  Result pressControl(platform::InputRouting& routing, platform::GameObject* control);
  Result back(platform::InputRouting& routing);
  bool backOffered(platform::InputRouting& routing) const;
  Result hideTextBox();
  Result switchMode(bool skip);
  void showTextBox();

  platform::Engine& engine_;
  PreferencesFile file_;
  platform::ScaledAudio* audio_;
  platform::ScreenMode* screen_;
  ReadingModes* modes_ = nullptr;
  Preferences preferences_;
  History history_;
  HistoryPanel historyPanel_;
  PreferencesPanel preferencesPanel_;
  std::shared_ptr<platform::GameObject> quitQuestion_;

  std::weak_ptr<platform::GameObject> sceneMark_;  // a root of the scene last seen: gone once it is replaced
  struct Moved {
    std::weak_ptr<platform::GameObject> object;
    platform::Vec2 position;
  };
  std::vector<Moved> hidden_;  // the text box, moved out of view until the next input
};

}  // namespace reading
