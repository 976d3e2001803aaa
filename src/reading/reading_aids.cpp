#include "reading/reading_aids.h"

#include <array>

#include "effects/typewriter.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/input_routing.h"
#include "platform/line_breaking_text.h"
#include "platform/program_text.h"
#include "platform/scaled_audio.h"
#include "platform/screen_mode.h"
#include "platform/text_label.h"
#include "reading/bindings.h"
#include "reading/high_contrast.h"
#include "reading/panel_objects.h"
#include "reading/reading_modes.h"
#include "reading/rebinding.h"
#include "reading/screen_controls.h"
#include "reading/story_controls.h"
#include "scenario/routes.h"
#include "scenario/row_fingerprint.h"
#include "scenario/scenario_book.h"
#include "scenario/tables/voice_table.h"
#include "state/process_state.h"

namespace reading {
namespace {

using Result = platform::ActionResult;
using platform::ActionCall;

// Far beyond the canvas in every window shape.
constexpr platform::Vec2 kOutOfView = {0, 10000};

template <class Fn>
void forEachActive(platform::GameObject& object, Fn&& fn) {
  if (!object.activeInHierarchy()) return;
  fn(object);
  for (const auto& child : object.children()) forEachActive(*child, fn);
}

template <class Fn>
void forEachActiveInScene(platform::Engine& engine, Fn&& fn) {
  if (engine.scene() == nullptr) return;
  for (const auto& root : engine.scene()->roots()) forEachActive(*root, fn);
}

platform::GameObject* sceneObject(platform::Engine& engine, std::string_view name) {
  return engine.scene() != nullptr ? engine.scene()->findAny(name) : nullptr;
}

std::u16string shownText(platform::GameObject& object) {
  if (auto* text = object.getComponent<platform::LineBreakingText>()) return text->source();
  if (auto* label = object.getComponent<platform::TextLabel>()) return label->text;
  return {};
}

bool boundTo(const platform::GameObject& object, std::string_view handler) {
  auto* button = object.getComponent<platform::Button>();
  return button != nullptr && button->enabled() && button->handler == handler;
}

}  // namespace

ReadingAids::ReadingAids(platform::Engine& engine, PreferencesFile file, platform::ScaledAudio* audio,
                         platform::ScreenMode* screen)
    : engine_(engine),
      languages_(engine),
      file_(std::move(file)),
      audio_(audio),
      screen_(screen),
      preferences_(file_.load()),
      historyPanel_(engine),
      preferencesPanel_(engine),
      quitQuestion_(makePanel(engine, "QuitQuestion")),
      motionOffer_(makePanel(engine, "MotionOffer")),
      languageOffer_(makePanel(engine, "LanguageOffer")),
      quickMenu_(engine),
      flashes_(engine),
      textSizing_(engine),
      inputMap_(defaultInputMap()) {
  addLabel(*quitQuestion_, "QuitQuestionText", {0, 120}, {1000, 100}, platform::N_(u"ゲームを終了しますか？"),
           44, true);
  addButton(*quitQuestion_, "QuitYes", {-220, -60}, {360, 90}, "Reading.Quit", platform::N_(u"終了する"));
  addButton(*quitQuestion_, "QuitNo", {220, -60}, {360, 90}, "Reading.StayInGame", platform::N_(u"もどる"));
  addLabel(*motionOffer_, "MotionOfferText", {0, 120}, {1300, 100},
           platform::N_(u"動きを減らす表示が求められています。揺れと点滅を減らしますか？"), 40, true);
  addButton(*motionOffer_, "MotionReduce", {-220, -60}, {360, 90}, "Reading.ReduceMotion",
            platform::N_(u"減らす"));
  addButton(*motionOffer_, "MotionKeep", {220, -60}, {360, 90}, "Reading.KeepMotion",
            platform::N_(u"このまま"));
  // Asked of one who may not read Japanese: in both languages, each button in its own.
  addLabel(*languageOffer_, "LanguageOfferText", {0, 120}, {1300, 100},
           u"Play in English?　英語で表示しますか？", 40, true);
  addButton(*languageOffer_, "LanguageEnglish", {-220, -60}, {360, 90}, "Reading.ChooseEnglish", u"English");
  addButton(*languageOffer_, "LanguageJapanese", {220, -60}, {360, 90}, "Reading.KeepJapanese", u"日本語");
  // Composed lines are the panels' own: they are shown again in the new language.
  languages_.listen([this](platform::Language) {
    if (preferencesPanel_.isOpen()) preferencesPanel_.show(shownPreferences());
    if (saveScreen_ && saveScreen_->isOpen()) saveScreen_->show();
  });
  addActions();
  addSaveActions();
  // Every key goes to the 操作 page; the panel's way out by pointer and gamepad stays.
  for (const std::string& name : platform::keyNames())
    keyCapture_.bindings.push_back(
        {*platform::keyNamed(name), "rebind-key-" + name, "PreferencesPanel", false});
  for (const platform::InputBinding& binding : inputMap_.bindings)
    if (binding.panel == "PreferencesPanel" && !std::holds_alternative<platform::Key>(binding.input))
      keyCapture_.bindings.push_back(binding);
  keyCapture_.chord = "rebind-chord";
  engine_.setInputMap(&inputMap_);
  engine_.addAfterStart([this] { afterStart(); });
  applyPreferences();
}

ReadingAids::~ReadingAids() {
  if (engine_.inputMap() == &inputMap_ || engine_.inputMap() == &keyCapture_) engine_.setInputMap(nullptr);
  for (const std::string& name : actionNames_) engine_.handlers().removeAction(name);
  file_.writePending();  // a change that met a full disk
}

void ReadingAids::setPreferences(const Preferences& preferences) {
  preferences_ = preferences;
  applyPreferences();
  file_.save(preferences_);
  if (preferencesPanel_.isOpen()) preferencesPanel_.show(shownPreferences());
}

void ReadingAids::applyPreferences() {
  // Keys that cannot be put in were told when the file was read; here they only keep their defaults.
  std::vector<std::string> problems;
  inputMap_ = inputMapWith(preferences_.keys, problems);
  engine_.tweens().holdStill(preferences_.reducedMotion);
  flashes_.setOn(preferences_.reducedMotion);
  textSizing_.apply(preferences_.textSize);
  applyHighContrast(engine_, preferences_.highContrast);
  languages_.switchTo(runLanguage_.value_or(preferences_.language));
  if (audio_ != nullptr) {
    audio_->setGain(platform::SoundKind::Music, static_cast<float>(preferences_.musicVolume) / 100.0f);
    audio_->setGain(platform::SoundKind::Voice, static_cast<float>(preferences_.voiceVolume) / 100.0f);
    audio_->setGain(platform::SoundKind::Effect, static_cast<float>(preferences_.effectVolume) / 100.0f);
  }
  if (screen_ != nullptr && screen_->fullScreen() != preferences_.fullScreen) {
    screen_->setFullScreen(preferences_.fullScreen);
    // A switch the window could not make: the preference says what the window is.
    preferences_.fullScreen = screen_->fullScreen();
  }
}

void ReadingAids::closing() {
  if (modes_ != nullptr && onStoryPage()) modes_->keepReadingPosition();
  adoptScreenMode();
}

// F11 and Alt+Enter switch full screen in the window itself; the preference follows what it was left at.
void ReadingAids::adoptScreenMode() {
  if (screen_ == nullptr || screen_->fullScreen() == preferences_.fullScreen) return;
  preferences_.fullScreen = screen_->fullScreen();
  file_.save(preferences_);
}

// --- pages -------------------------------------------------------------------------------------------

void ReadingAids::afterStart() {
  sceneStarted();
  quickMenu_.update(preferences_.quickMenu && onStoryPage(), modes_);
}

void ReadingAids::sceneStarted() {
  platform::SceneInstance* scene = engine_.scene();
  if (scene == nullptr || scene->roots().empty()) return;
  if (!sceneMark_.expired() && sceneMark_.lock() == scene->roots().front()) return;
  sceneMark_ = scene->roots().front();
  hidden_.clear();  // what was moved went with the scene it was on
  textSizing_.apply(preferences_.textSize);
  applyHighContrast(engine_, preferences_.highContrast);
  file_.writePending();
  if (!onStoryPage()) return;
  pageShown();
  applyTextSpeed();
}

void ReadingAids::pageShown() {
  const auto& state = state::of(engine_);
  // A book edited under the pages read (live reload): they follow their rows.
  if (state.Main.Es != historyBook_) {
    if (historyBook_ && state.Main.Es) history_.follow(*state.Main.Es);
    historyBook_ = state.Main.Es;
  }
  HistoryPage page;
  page.route = state.Main.RootInt;
  page.row = state.Main.I;
  if (state.Main.Es) page.mark = scenario::pageMark(*state.Main.Es, page.route, page.row);
  std::u16string options;
  forEachActiveInScene(engine_, [&](platform::GameObject& o) {
    for (std::string_view handler : kChoiceHandlers)
      if (boundTo(o, handler)) {
        page.choice = true;
        if (auto* label = o.getComponent<platform::TextLabel>(); label != nullptr && !label->text.empty())
          options += (options.empty() ? u"" : u"　／　") + label->text;
      }
  });
  if (page.choice) {
    page.text = options;
  } else {
    for (std::string_view name : kShownTexts)
      if (platform::GameObject* o = sceneObject(engine_, name); o != nullptr && o->activeInHierarchy()) {
        page.text = shownText(*o);
        break;
      }
  }
  if (scenario::rowExists(state.Main)) {
    const int voice = scenario::currentRow(state.Main).Voice;
    for (const std::string& name : scenario::voiceObjects(voice, state.Main.RootInt, state.Title.ProBool)) {
      platform::GameObject* o = sceneObject(engine_, name);
      auto* source = o != nullptr ? o->getComponent<platform::AudioSource>() : nullptr;
      if (source != nullptr) page.voice.push_back(source->clip.empty() ? name : source->clip);
    }
  }
  history_.shown(std::move(page));
  if (historyPanel_.isOpen()) historyPanel_.refresh(history_);
}

void ReadingAids::applyTextSpeed() {
  const float scale = letterTimeScale(preferences_.textSpeed);
  if (scale == 1.0f) return;
  forEachActiveInScene(engine_, [&](platform::GameObject& o) {
    auto* typewriter = o.getComponent<effects::Typewriter>();
    if (typewriter == nullptr || !typewriter->isActiveAndEnabled()) return;
    // "Instant" shows the story text whole at once, as a first tap does.
    if (scale == 0.0f && o.name() == kStoryText)
      typewriter->setEnabled(false);
    else
      typewriter->CharFadeDuration *= scale;
  });
}

bool ReadingAids::onStoryPage() const {
  for (const auto& route : scenario::kRoutes)
    if (engine_.sceneName() == route.scene) return true;
  return false;
}

// --- input ---------------------------------------------------------------------------------------------

bool ReadingAids::anyPanelOpen() const {
  return historyPanel_.isOpen() || preferencesPanel_.isOpen() || quitQuestion_->activeSelf() ||
         motionOffer_->activeSelf() || languageOffer_->activeSelf() || (saveScreen_ && saveScreen_->isOpen());
}

void ReadingAids::closePanels() {
  if (quitQuestion_->activeSelf()) quitQuestion_->setActive(false);
  if (saveScreen_ && saveScreen_->isOpen()) {
    saveScreen_->close();
    saveScreen_->close();  // the question first, then the screen
  }
  if (historyPanel_.isOpen()) historyPanel_.close();
  if (preferencesPanel_.isOpen()) closePreferences();
}

// The way out of the panel on top: "no" to the quit question (quitting is the button's, never a key's by
// accident), the history or the preferences closed.
Result ReadingAids::closePanel() {
  if (motionOffer_->activeSelf()) {
    answerMotion(false);
    return Result::Pressed;
  }
  if (languageOffer_->activeSelf()) {
    answerEnglish(false);
    return Result::Pressed;
  }
  if (quitQuestion_->activeSelf()) {
    answerQuit(false);
    return Result::Ignored;
  }
  if (historyPanel_.isOpen()) {
    closeHistory();
    return Result::Pressed;
  }
  if (saveScreen_ && saveScreen_->isOpen()) {
    saveScreen_->close();
    return Result::Pressed;
  }
  if (preferencesPanel_.isOpen()) closePreferences();
  return Result::Ignored;
}

Result ReadingAids::scrollHistory(int lines) {
  if (!historyPanel_.isOpen()) return Result::Ignored;
  historyPanel_.scroll(lines, history_);
  return Result::Pressed;
}

Result ReadingAids::storyOnly(Result (ReadingAids::*act)(platform::InputRouting&),
                              platform::InputRouting& routing) {
  return onStoryPage() ? (this->*act)(routing) : Result::Ignored;
}

Result ReadingAids::advance(platform::InputRouting& routing) {
  // A movie has no page to turn: Space and Enter skip it, as a tap does.
  if (!onStoryPage())
    if (const MovieSkip skip = movieSkip(engine_, routing); skip.movie)
      return pressControl(routing, skip.control);
  return routing.pressPageControl();
}

Result ReadingAids::cancel(platform::InputRouting& routing) {
  if (onStoryPage()) return toggleMenu(routing);
  return pressControl(routing, reachableControl(routing, std::array{extras::kClosePicture}));
}

Result ReadingAids::openHistoryOnPage(platform::InputRouting&) {
  openHistory();
  return Result::Pressed;
}

Result ReadingAids::backOrHistory(platform::InputRouting& routing) {
  if (backOffered(routing)) return back(routing);
  openHistory();
  return Result::Pressed;
}

Result ReadingAids::skipHeld(bool down) {
  // Let go anywhere, so that a Ctrl released on another screen never stays held.
  if (modes_ == nullptr) return Result::Ignored;
  modes_->holdSkip(down);
  return Result::Pressed;
}

Result ReadingAids::pressNamed(platform::InputRouting* routing, std::string_view handler) {
  if (routing == nullptr) return Result::Ignored;
  return pressControl(*routing, reachableControl(*routing, std::array{handler}));
}

Result ReadingAids::movieTap(platform::InputRouting& routing) {
  // A story page is no movie: its taps are not held up looking through its many objects.
  if (anyPanelOpen() || onStoryPage()) return Result::Declined;
  platform::GameObject* control = movieSkip(engine_, routing).control;
  return control != nullptr ? pressControl(routing, control) : Result::Declined;
}

Result ReadingAids::toggleMenu(platform::InputRouting& routing) {
  platform::GameObject* panel = sceneObject(engine_, kMenuPanel);
  if (panel != nullptr && panel->activeInHierarchy() && panel->rect.position == platform::Vec2{0, 0}) {
    return pressControl(routing, reachableControl(routing, std::array{kMenuClose}));
  }
  platform::GameObject* menu = sceneObject(engine_, kMenuButton);
  return pressControl(routing, menu != nullptr && routing.reachable(*menu) ? menu : nullptr);
}

// Escape opens and closes the menu on a story page. Elsewhere it never quits at once: it presses the
// control that leaves the screen, and asks where there is none. A movie whose skip control is off is left
// alone.
Result ReadingAids::menuOrLeave(platform::InputRouting& routing) {
  if (onStoryPage()) return toggleMenu(routing);
  if (const MovieSkip skip = movieSkip(engine_, routing); skip.movie)
    return pressControl(routing, skip.control);
  if (platform::GameObject* leave = reachableControl(routing, kLeaveControls))
    return pressControl(routing, leave);
  quitQuestion_->setActive(true);
  return Result::Pressed;
}

Result ReadingAids::pressControl(platform::InputRouting& routing, platform::GameObject* control) {
  if (control == nullptr) return Result::Ignored;
  return routing.press(*control) == platform::InputRouting::Press::Clicked ? Result::Pressed
                                                                           : Result::Ignored;
}

bool ReadingAids::backOffered(platform::InputRouting& routing) const {
  // The step back is the menu's, so only where the page offers the menu; and only to the page read
  // just before, one row up: never from a sheet's first row, nor from the first page after a choice,
  // where the row above belongs to the other option, nor after a jump of more than one row.
  platform::GameObject* menu = sceneObject(engine_, kMenuButton);
  if (menu == nullptr || !menu->activeInHierarchy() || routing.liveButtonBoundTo(kBackPage) == nullptr)
    return false;
  const auto& main = state::of(engine_).Main;
  const HistoryPage* before = history_.beforeLast();
  if (before == nullptr || history_.pages().back().route != main.RootInt ||
      history_.pages().back().row != main.I)
    return false;
  return main.I > 0 && before->route == main.RootInt && before->row == main.I - 1 && !before->choice;
}

Result ReadingAids::back(platform::InputRouting& routing) {
  if (!backOffered(routing)) return Result::Ignored;
  return pressControl(routing, routing.liveButtonBoundTo(kBackPage));
}

Result ReadingAids::hideTextBox(platform::InputRouting&) {
  for (std::string_view name : kTextBox) {
    platform::GameObject* o = sceneObject(engine_, name);
    if (o == nullptr || !o->activeInHierarchy()) continue;
    hidden_.push_back({o->weak_from_this(), o->rect.position});
    o->rect.position = {o->rect.position.x + kOutOfView.x, o->rect.position.y + kOutOfView.y};
  }
  return hidden_.empty() ? Result::Ignored : Result::Pressed;
}

Result ReadingAids::switchMode(bool skip) {
  if (modes_ == nullptr) return Result::Ignored;
  if (skip)
    modes_->toggleSkip();
  else
    modes_->toggleAuto();
  return Result::Pressed;
}

void ReadingAids::showTextBox() {
  for (const Moved& moved : hidden_)
    if (auto o = moved.object.lock()) o->rect.position = moved.position;
  hidden_.clear();
}

// --- panels ----------------------------------------------------------------------------------------------

void ReadingAids::openHistory() {
  closePanels();
  historyPanel_.open(history_);
}

void ReadingAids::closeHistory() {
  historyPanel_.close();
}

void ReadingAids::replayVoice(int line) {
  historyPanel_.replay(line, history_);
}

void ReadingAids::openPreferences() {
  closePanels();
  adoptScreenMode();
  preferencesPanel_.open(shownPreferences());
}

void ReadingAids::showSavesMessage(std::u16string message) {
  preferencesPanel_.showSavesMessage(std::move(message));
}

void ReadingAids::offerWholeDownload(WholeDownload* download, std::u16string label) {
  download_ = download;
  preferencesPanel_.showDownload(std::move(label), std::nullopt);
}

void ReadingAids::showDownload(std::u16string label, std::optional<float> share) {
  if (download_ != nullptr) preferencesPanel_.showDownload(std::move(label), share);
}

void ReadingAids::closePreferences() {
  stopWaitingForKey();
  preferencesPanel_.close();
}

void ReadingAids::step(PreferenceStep step) {
  // Full screen steps from what the window is, though F11 switched it while the panel was open.
  if (screen_ != nullptr) preferences_.fullScreen = screen_->fullScreen();
  if (step == PreferenceStep::Language) {
    chooseLanguage(stepped(shownPreferences(), step).language);
    return;
  }
  setPreferences(stepped(preferences_, step));
}

void ReadingAids::openControls() {
  if (!preferencesPanel_.isOpen()) return;
  preferencesPanel_.showControlsPage(true);
  showControls(u"");
}

void ReadingAids::closeControls() {
  stopWaitingForKey();
  preferencesPanel_.showControlsPage(false);
}

void ReadingAids::waitForKey(std::string_view action) {
  if (!preferencesPanel_.onControlsPage()) return;
  waitingFor_ = std::string(action);
  engine_.setInputMap(&keyCapture_);
  showControls(u"");
}

void ReadingAids::keyPressed(platform::Key key, bool withCtrl) {
  if (waitingFor_.empty()) return;
  const std::string action = waitingFor_;
  stopWaitingForKey();
  std::u16string refusal = withCtrl ? keptKeyRefusal(kHost, key, true)
                                    : rebindRefusal(inputMap_, action, key, kHost, &engine_.translation());
  if (!refusal.empty()) {
    showControls(std::move(refusal));
    return;
  }
  Preferences p = preferences_;
  if (isDefaultKey(action, key))
    p.keys.erase(action);
  else
    for (const std::string& name : platform::keyNames())
      if (platform::keyNamed(name) == key) p.keys[action] = name;
  setPreferences(p);
  showControls(u"");
}

void ReadingAids::defaultKeys() {
  stopWaitingForKey();
  Preferences p = preferences_;
  p.keys.clear();
  setPreferences(p);
  showControls(u"キーを初期設定に戻しました");
}

void ReadingAids::stopWaitingForKey() {
  waitingFor_.clear();
  if (engine_.inputMap() == &keyCapture_) engine_.setInputMap(&inputMap_);
}

void ReadingAids::showControls(std::u16string message) {
  if (preferencesPanel_.onControlsPage())
    preferencesPanel_.showControls(inputMap_, waitingFor_, std::move(message));
}

void ReadingAids::continueReading() {
  if (modes_ != nullptr) modes_->continueReading();
}

void ReadingAids::answerQuit(bool quit) {
  quitQuestion_->setActive(false);
  if (quit) {
    closing();
    engine_.requestQuit();
  }
}

void ReadingAids::offerReducedMotion() {
  if (preferences_.reducedMotion || preferences_.reducedMotionOffered) return;
  motionOffer_->setActive(true);
}

void ReadingAids::useLanguage(platform::Language language) {
  runLanguage_ = language;
  applyPreferences();
}

// The run's language gives way: what the player chooses now is kept.
void ReadingAids::chooseLanguage(platform::Language language) {
  runLanguage_.reset();
  Preferences p = preferences_;
  p.language = language;
  setPreferences(p);
}

Preferences ReadingAids::shownPreferences() const {
  Preferences shown = preferences_;
  shown.language = languages_.language();
  return shown;
}

void ReadingAids::offerEnglish() {
  if (preferences_.languageOffered || preferences_.language != platform::Language::Japanese) return;
  languageOffer_->setActive(true);
}

// Either answer is kept under its own key, so that the question is never asked again.
void ReadingAids::answerEnglish(bool english) {
  if (!languageOffer_->activeSelf()) return;
  languageOffer_->setActive(false);
  Preferences p = preferences_;
  p.languageOffered = true;
  if (english) p.language = platform::Language::English;
  setPreferences(p);
}

// Either answer is kept, so that the question is never asked again.
void ReadingAids::answerMotion(bool reduce) {
  if (!motionOffer_->activeSelf()) return;
  motionOffer_->setActive(false);
  Preferences p = preferences_;
  p.reducedMotionOffered = true;
  p.reducedMotion = p.reducedMotion || reduce;
  setPreferences(p);
}

}  // namespace reading
