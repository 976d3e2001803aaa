// reading/reading_aids.h — what the player has for reading beyond the story's own controls: the habitual
// shortcuts (menu, back, page, hiding the text box, skip and auto-reading), the history of the pages
// read, the preferences and the question before quitting from the title. One object per run: it puts
// its table of controls on the engine and does their actions; nothing of it changes what a page does
// while it is not used.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handler_registry.h"
#include "platform/input_map.h"
#include "reading/history.h"
#include "reading/history_panel.h"
#include "reading/language_switch.h"
#include "reading/preferences.h"
#include "reading/preferences_file.h"
#include "reading/preferences_panel.h"
#include "reading/quick_menu.h"
#include "reading/save_screen.h"
#include "reading/saves_buttons.h"
#include "reading/softened_flashes.h"
#include "reading/text_sizing.h"
#include "reading/whole_download.h"

namespace platform {
class DrawnObjects;
class Engine;
class GameObject;
class InputRouting;
class ScaledAudio;
class ScreenMode;
}  // namespace platform

namespace reading {

class ReadingModes;
class SelfVoicing;

class ReadingAids final {
 public:
  // `audio` takes the volumes and `screen` full screen; either may be missing (no window).
  ReadingAids(platform::Engine& engine, PreferencesFile file, platform::ScaledAudio* audio,
              platform::ScreenMode* screen);
  ~ReadingAids();
  ReadingAids(const ReadingAids&) = delete;
  ReadingAids& operator=(const ReadingAids&) = delete;

  const History& history() const { return history_; }
  // The language the game is shown in: the preference's, switched through here.
  LanguageSwitch& languageSwitch() { return languages_; }
  // The language in force for this run, over the preference and never written to the file (--lang,
  // ?lang=), until the player chooses one.
  void useLanguage(platform::Language language);
  // As 設定's 言語 does: in force at once, and kept in the file.
  void chooseLanguage(platform::Language language);
  const Preferences& preferences() const { return preferences_; }
  // Reduced motion's flashes, as they are drawn.
  const SoftenedFlashes& softenedFlashes() const { return flashes_; }
  // Applied at once, and kept in the file.
  void setPreferences(const Preferences& preferences);

  // Skip and auto-reading, where the game has them.
  void setModes(ReadingModes* modes) { modes_ = modes; }
  ReadingModes* modes() const { return modes_; }
  // The saved games, where the game has them: the save and load screens show them.
  void setSavedGames(SavedGames* games);
  const SaveScreen* saveScreen() const { return saveScreen_.get(); }
  // The reading aloud V switches, where the game has it.
  void setSelfVoicing(SelfVoicing* voicing) { voicing_ = voicing; }
  // The game is closing: the reading modes may keep the page showing.
  void closing();
  // Writes what a failed write of the preferences left (as the destructor does).
  void writePendingPreferences() { file_.writePending(); }

  // Where things are on the stage as the player last saw it, for the quick menu's buttons to press
  // their actions as a key would; without it, as though nothing were drawn.
  void setStage(std::function<const platform::DrawnObjects&()> stage) { stage_ = std::move(stage); }

  // The table of controls in force, on the engine.
  platform::InputMap& inputMap() { return inputMap_; }

  // The panels' buttons.
  void openHistory();
  void closeHistory();
  void replayVoice(int line);
  void openPreferences();
  void closePreferences();
  void step(PreferenceStep step);
  // The 操作 page: pressing an action's button waits for a key, and the next key pressed becomes that
  // action's key on the page, unless it is refused (a clash, Esc), with the reason on the page.
  void openControls();
  void closeControls();
  void waitForKey(std::string_view action);
  void keyPressed(platform::Key key, bool withCtrl = false);
  void defaultKeys();
  void answerQuit(bool quit);
  // The system asks for reduced motion: unless the player has it or has answered before, the question
  // whether to switch it on is shown over whatever is on screen.
  void offerReducedMotion();
  void answerMotion(bool reduce);
  // The browser's language is not Japanese: unless the player has chosen before, the game asks once
  // whether to be shown in English.
  void offerEnglish();
  void answerEnglish(bool english);
  // The title's つづきから.
  void continueReading();
  // 設定's 書き出す and 読み込む; without them the buttons say they are not offered here.
  void setSavesButtons(SavesButtons* buttons) { savesButtons_ = buttons; }
  void showSavesMessage(std::u16string message);
  // 設定's すべてダウンロード, where the game offers it: shown from then on, saying `label`.
  void offerWholeDownload(WholeDownload* download, std::u16string label);
  // What the download came to: the button's words, and the share fetched while it runs.
  void showDownload(std::u16string label, std::optional<float> share);

 private:
  void afterStart();
  void sceneStarted();
  void pageShown();
  void applyTextSpeed();
  void applyPreferences();
  void adoptScreenMode();
  void stopWaitingForKey();
  void showControls(std::u16string message);
  // The preferences as the panel shows them: with the language in force.
  Preferences shownPreferences() const;

  using Result = platform::ActionResult;
  void addActions();
  void addSaveActions();
  bool loadOffered() const;
  Result openSaves(SaveScreen::Mode mode);
  void addAction(std::string_view name, platform::Action action);

  bool onStoryPage() const;
  bool anyPanelOpen() const;
  void closePanels();
  Result closePanel();
  Result scrollHistory(int lines);
  Result advance(platform::InputRouting& routing);
  Result cancel(platform::InputRouting& routing);
  Result storyOnly(Result (ReadingAids::*act)(platform::InputRouting&), platform::InputRouting& routing);
  Result openHistoryOnPage(platform::InputRouting& routing);
  Result backOrHistory(platform::InputRouting& routing);
  Result skipHeld(bool down);
  Result pressNamed(platform::InputRouting* routing, std::string_view handler);
  Result toggleMenu(platform::InputRouting& routing);
  Result menuOrLeave(platform::InputRouting& routing);
  Result pressControl(platform::InputRouting& routing, platform::GameObject* control);
  Result back(platform::InputRouting& routing);
  bool backOffered(platform::InputRouting& routing) const;
  Result hideTextBox(platform::InputRouting& routing);
  Result switchMode(bool skip);
  Result switchSelfVoicing();
  Result movieTap(platform::InputRouting& routing);
  void showTextBox();

  platform::Engine& engine_;
  LanguageSwitch languages_;  // before the panels, which it tells
  PreferencesFile file_;
  platform::ScaledAudio* audio_;
  platform::ScreenMode* screen_;
  std::function<const platform::DrawnObjects&()> stage_;
  ReadingModes* modes_ = nullptr;
  SavesButtons* savesButtons_ = nullptr;
  WholeDownload* download_ = nullptr;
  SelfVoicing* voicing_ = nullptr;
  Preferences preferences_;
  std::optional<platform::Language> runLanguage_;
  History history_;
  std::shared_ptr<const scenario::Entity_Sheet> historyBook_;  // the book the history's rows are of
  HistoryPanel historyPanel_;
  PreferencesPanel preferencesPanel_;
  std::shared_ptr<platform::GameObject> quitQuestion_;
  std::shared_ptr<platform::GameObject> motionOffer_;
  std::shared_ptr<platform::GameObject> languageOffer_;
  SavedGames* saves_ = nullptr;
  std::unique_ptr<SaveScreen> saveScreen_;
  QuickMenu quickMenu_;
  SoftenedFlashes flashes_;
  TextSizing textSizing_;
  platform::InputMap inputMap_;
  // While a key is waited for, on the engine instead of the table: every key tells keyPressed.
  platform::InputMap keyCapture_;
  std::string waitingFor_;                // the action whose new key is waited for
  std::vector<std::string> actionNames_;  // those it added to the engine's registry

  std::weak_ptr<platform::GameObject> sceneMark_;  // a root of the scene last seen: gone once it is replaced
  struct Moved {
    std::weak_ptr<platform::GameObject> object;
    platform::Vec2 position;
  };
  std::vector<Moved> hidden_;  // the text box, moved out of view until the next input
};

}  // namespace reading
