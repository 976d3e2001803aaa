/*
 * Builds the preferences panel and its second page for keys and gamepad, and fills both with what
 * is to be shown. The objects are made once, in the constructor; the other methods only rewrite
 * texts, sizes and switches through the pointers kept then. The panel does not remember the
 * preferences it shows and changes none: its buttons carry handler names, stepped() works out the
 * value that follows a step, and show() has to be called again for a new value to appear.
 */
#include "reading/preferences_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/image.h"
#include "platform/program_text.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "reading/bindings.h"
#include "reading/panel_objects.h"
#include "reading/rebinding.h"

namespace reading {
namespace {

constexpr int kVolumeStep = 10;
constexpr platform::Vec2 kDownloadAt = {625, -130};  // over 言語, under the saves file's message
constexpr platform::Vec2 kDownloadBar = {300, 14};
// The waits auto-reading offers after a page, in seconds; a value from a hand-edited file moves on to
// the next one above it.
constexpr std::array<double, 6> kAutoDelays = {0.5, 1, 1.5, 2, 3, 5};

struct Row {
  const char* name;
  std::u16string_view label;
  float y;
};

std::u16string speedText(TextSpeed speed) {
  switch (speed) {
    case TextSpeed::Slow:
      return platform::N_(u"遅い");
    case TextSpeed::Normal:
      return platform::N_(u"ふつう");
    case TextSpeed::Fast:
      return platform::N_(u"速い");
    case TextSpeed::Instant:
      return platform::N_(u"瞬間");
  }
  return platform::N_(u"ふつう");
}

// Tenths of a second, written the same whatever the user's locale.
std::u16string secondsText(double seconds, const platform::Translation& translation) {
  // Rounded before it is split, so that a carry reaches the whole seconds: 0.96 gives 10 tenths
  // and is written 1.0, while 1.5 gives 15 and is written 1.5.
  const long tenths = std::lround(seconds * 10);
  const std::u16string figure =
      platform::utf8ToUtf16(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10)).value_or(u"");
  return translation.fill(platform::N_(u"%s 秒"), {figure});
}

std::u16string number(int value) {
  return platform::utf8ToUtf16(std::to_string(value)).value_or(u"");
}

// Volumes are not brought to multiples of the step: 95 goes up to 100, and from there down to 90.
int volumeStep(int volume, int by) {
  return std::clamp(volume + by, 0, 100);
}

// A plain bar, switched off.
platform::GameObject& addBar(platform::GameObject& parent, std::string name, platform::Vec2 position,
                             platform::Vec2 size, platform::Color colour) {
  // A group covers the whole panel, so it is cut down to the bar's place and size. position and
  // authoredPosition are kept alike, here and in showDownload().
  platform::GameObject& bar = addGroup(parent, std::move(name));
  bar.rect.position = bar.rect.authoredPosition = position;
  bar.rect.size = size;
  auto& fill = bar.addComponent<platform::Image>();
  fill.picture = "ui/MenuPanel";
  fill.tint = colour;
  bar.setActive(false);
  return bar;
}

}  // namespace

// Works on a copy, so that the caller decides what to do with the result. Choices go round;
// volumes stop at 0 and 100.
Preferences stepped(const Preferences& preferences, PreferenceStep step) {
  Preferences p = preferences;
  switch (step) {
    case PreferenceStep::TextSpeed:
      // Relies on the enumerators running from 0 to 3: Instant gives (3 + 1) % 4 = 0, which is
      // Slow. The 4 has to grow with a new speed.
      p.textSpeed = static_cast<TextSpeed>((static_cast<int>(p.textSpeed) + 1) % 4);
      break;
    case PreferenceStep::AutoDelay: {
      // Finds the first delay strictly above the present one, for which kAutoDelays must stay
      // sorted: 2.5 goes to 3, while 5 or anything longer goes round to 0.5. The small addition
      // makes a value a hair under a listed one count as that one: 1.4999999999 goes on to 2, not
      // to a 1.5 that would look unchanged on the button.
      auto next = std::upper_bound(kAutoDelays.begin(), kAutoDelays.end(), p.pace.autoDelaySeconds + 1e-9);
      p.pace.autoDelaySeconds = next == kAutoDelays.end() ? kAutoDelays.front() : *next;
      break;
    }
    case PreferenceStep::SkipMode:
      p.pace.skipUnread = !p.pace.skipUnread;
      break;
    case PreferenceStep::MusicDown:
      p.musicVolume = volumeStep(p.musicVolume, -kVolumeStep);
      break;
    case PreferenceStep::MusicUp:
      p.musicVolume = volumeStep(p.musicVolume, kVolumeStep);
      break;
    case PreferenceStep::VoiceDown:
      p.voiceVolume = volumeStep(p.voiceVolume, -kVolumeStep);
      break;
    case PreferenceStep::VoiceUp:
      p.voiceVolume = volumeStep(p.voiceVolume, kVolumeStep);
      break;
    case PreferenceStep::EffectDown:
      p.effectVolume = volumeStep(p.effectVolume, -kVolumeStep);
      break;
    case PreferenceStep::EffectUp:
      p.effectVolume = volumeStep(p.effectVolume, kVolumeStep);
      break;
    case PreferenceStep::FullScreen:
      p.fullScreen = !p.fullScreen;
      break;
    case PreferenceStep::QuickMenu:
      p.quickMenu = !p.quickMenu;
      break;
    case PreferenceStep::TextSize: {
      auto at = std::find(kTextSizes.begin(), kTextSizes.end(), p.textSize);
      // The last size and a size not in the list both go to 100. The test for end() comes first,
      // since at + 1 must not be formed from it.
      p.textSize = at == kTextSizes.end() || at + 1 == kTextSizes.end() ? kTextSizes.front() : *(at + 1);
      break;
    }
    case PreferenceStep::ReducedMotion:
      p.reducedMotion = !p.reducedMotion;
      break;
    case PreferenceStep::HighContrast:
      p.highContrast = !p.highContrast;
      break;
    case PreferenceStep::Language:
      p.language = p.language == platform::Language::Japanese ? platform::Language::English
                                                              : platform::Language::Japanese;
      break;
  }
  return p;
}

PreferencesPanel::PreferencesPanel(platform::Engine& engine) : panel_(makePanel(engine, "PreferencesPanel")) {
  // The title and the close button belong to the sheet itself and not to main_, so they stay when
  // showControlsPage() swaps the pages.
  addLabel(*panel_, "PreferencesTitle", {-620, 380}, {300, 0}, platform::N_(u"設定"), 40, false);
  addButton(*panel_, "PreferencesClose", {620, 380}, {260, 80}, "Reading.ClosePreferences",
            platform::N_(u"とじる"));
  main_ = &addGroup(*panel_, "PreferencesMain");
  platform::GameObject& panel = *main_;
  addButton(panel, "PreferencesControls", {620, -380}, {260, 80}, "Reading.ControlsPage",
            platform::N_(u"操作"));
  // Twelve rows from just below the title to the bottom edge's buttons.
  const std::array<Row, 12> rows = {{{"TextSpeed", platform::N_(u"文字の速さ"), 300},
                                     {"AutoDelay", platform::N_(u"オートの待ち時間"), 238},
                                     {"SkipMode", platform::N_(u"スキップ"), 176},
                                     {"Music", platform::N_(u"音楽の音量"), 114},
                                     {"Voice", platform::N_(u"ボイスの音量"), 52},
                                     {"Effect", platform::N_(u"効果音の音量"), -10},
                                     {"FullScreen", platform::N_(u"フルスクリーン"), -72},
                                     {"QuickMenu", platform::N_(u"クイックメニュー"), -134},
                                     {"TextSize", platform::N_(u"文字の大きさ"), -196},
                                     {"ReducedMotion", platform::N_(u"動きを減らす"), -258},
                                     {"HighContrast", platform::N_(u"ハイコントラスト"), -320},
                                     {"SelfVoicing", platform::N_(u"読み上げ"), -382}}};
  // Without a height, a label's line sits on the middle of its row, level with the row's control.
  for (const Row& row : rows)
    addLabel(panel, std::string("Preferences") + row.name + "Label", {-380, row.y}, {520, 0},
             std::u16string(row.label), 34, false);
  // The button carries the row's value as its own text, empty until show() fills it. Positions are
  // centres: 420 wide at x 260, it reaches from 50 to 470, and rows 62 apart leave 6 between
  // controls 56 high.
  auto cycler = [&](const Row& row, const char* handler) {
    return &addButton(panel, std::string("Preferences") + row.name, {260, row.y}, {420, 56}, handler, u"");
  };
  // Returns the figure between the two buttons, the one part that show() rewrites. The plus button
  // reaches to x 485, just short of the right column's labels, which begin at 490.
  auto volume = [&](const Row& row, const char* down, const char* up) {
    addButton(panel, std::string("Preferences") + row.name + "Down", {90, row.y}, {110, 56}, down,
              platform::N_(u"－"));
    addButton(panel, std::string("Preferences") + row.name + "Up", {430, row.y}, {110, 56}, up,
              platform::N_(u"＋"));
    return &addLabel(panel, std::string("Preferences") + row.name, {260, row.y}, {200, 56}, u"", 34, true);
  };
  // The indices follow the order of `rows`: a row put in or moved there shifts the ones used from
  // here on.
  textSpeed_ = cycler(rows[0], "Reading.TextSpeed");
  autoDelay_ = cycler(rows[1], "Reading.AutoDelay");
  skipMode_ = cycler(rows[2], "Reading.SkipMode");
  music_ = volume(rows[3], "Reading.MusicDown", "Reading.MusicUp");
  voice_ = volume(rows[4], "Reading.VoiceDown", "Reading.VoiceUp");
  effect_ = volume(rows[5], "Reading.EffectDown", "Reading.EffectUp");
  fullScreen_ = cycler(rows[6], "Reading.FullScreen");
  quickMenu_ = cycler(rows[7], "Reading.QuickMenu");
  // The saves file, to carry the saved games to another device and back, in the column beside the rows.
  addButton(panel, "PreferencesExportSaves", {625, 238}, {260, 80}, "Reading.ExportSaves",
            platform::N_(u"書き出す"));
  addButton(panel, "PreferencesImportSaves", {625, 138}, {260, 80}, "Reading.ImportSaves",
            platform::N_(u"読み込む"));
  // Where the file went, or what came in: a path of the data folder takes several lines.
  savesMessage_ = &addLabel(panel, "PreferencesSavesMessage", {625, 10}, {270, 150}, u"", 20, true);
  addDownload(panel);
  textSize_ = cycler(rows[8], "Reading.TextSize");
  reducedMotion_ = cycler(rows[9], "Reading.ReducedMotion");
  highContrast_ = cycler(rows[10], "Reading.HighContrast");
  // As V does: switched on only where there is speech to hear.
  selfVoicing_ = cycler(rows[11], "Reading.SelfVoicing");
  // A thirteenth row would not fit below the twelve: the language is set once, in the column beside
  // them, under the saves file's message.
  addLabel(panel, "PreferencesLanguageLabel", {625, -240}, {270, 0}, platform::N_(u"言語"), 34, true);
  language_ = &addButton(panel, "PreferencesLanguage", {625, -300}, {260, 56}, "Reading.Language", u"");

  controls_ = &addGroup(*panel_, "ControlsPage");
  controls_->setActive(false);
  float y = 300;
  for (const RebindableAction& row : rebindableActions()) {
    // Drops everything up to the dot and the three characters after it: a handler
    // "Reading.AbcNext" would give "ControlsNext". At least three characters must follow the dot,
    // or substr() throws.
    const std::string name = "Controls" + std::string(row.handler.substr(row.handler.find('.') + 4));
    addLabel(*controls_, name + "Label", {-430, y}, {520, 0}, std::u16string(row.label), 30, false);
    // Filled in step with gamepad_, one entry each per action, so that index i in showControls()
    // is the same row of rebindableActions().
    keys_.push_back(&addButton(*controls_, name, {120, y}, {380, 60}, std::string(row.handler), u""));
    gamepad_.push_back(&addLabel(*controls_, name + "Gamepad", {540, y}, {380, 60}, u"", 28, true));
    // The ninth row stands at 300 - 8 * 66 = -228; a tenth, at -294, would reach into the message,
    // whose top edge is at -300.
    y -= 66;
  }
  controlsMessage_ = &addLabel(*controls_, "ControlsMessage", {0, -330}, {1400, 60}, u"", 30, true);
  addButton(*controls_, "ControlsDefaults", {-520, -400}, {400, 70}, "Reading.DefaultKeys",
            platform::N_(u"初期設定に戻す"));
  addButton(*controls_, "ControlsBack", {620, -400}, {260, 70}, "Reading.ControlsBack",
            platform::N_(u"もどる"));
}

// The values are filled in before the panel is switched on, so that it does not appear with those
// of last time. The saves message is cleared here and not in show(), so that it outlasts a change
// of setting.
void PreferencesPanel::open(const Preferences& preferences) {
  show(preferences);
  setText(*savesMessage_, u"");
  panel_->setActive(true);
}

void PreferencesPanel::close() {
  panel_->setActive(false);
  // open() does not choose a page, so the main one is brought back here for the next time.
  showControlsPage(false);
}

void PreferencesPanel::showControlsPage(bool on) {
  main_->setActive(!on);
  controls_->setActive(on);
}

void PreferencesPanel::showControls(const platform::InputMap& map, std::string_view waitingFor,
                                    std::u16string message) {
  const auto rows = rebindableActions();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string keys, pad;
    for (const platform::InputBinding& binding : map.bindings) {
      // Bindings that belong to a panel are left out. An action's others are joined, so two keys
      // labelled A and B read "A, B".
      if (!binding.panel.empty() || binding.action != rows[i].action) continue;
      // An input that is no key is taken to be a gesture; std::get would throw on a third kind.
      // Gestures without a gamepad label are passed over.
      if (const auto* key = std::get_if<platform::Key>(&binding.input))
        keys += (keys.empty() ? "" : ", ") + std::string(keyLabel(*key));
      else if (const std::string_view word = gamepadLabel(std::get<platform::Gesture>(binding.input));
               !word.empty())
        pad += (pad.empty() ? "" : ", ") + std::string(word);
    }
    // The prompt takes the place of the keys alone; the row's gamepad text is still written.
    setText(*keys_[i], rows[i].action == waitingFor ? platform::N_(u"キーを押してください")
                                                    : platform::utf8ToUtf16(keys).value_or(u""));
    setText(*gamepad_[i], pad.empty()
                              ? u""
                              : panel_->engine().translation().fill(
                                    platform::N_(u"パッド %s"), {platform::utf8ToUtf16(pad).value_or(u"")}));
  }
  setText(*controlsMessage_, std::move(message));
}

// Below the saves file's column; off until the game offers it, so that the desktop's panel is as before.
void PreferencesPanel::addDownload(platform::GameObject& panel) {
  download_ = &addButton(panel, "PreferencesDownloadAll", kDownloadAt, {300, 96}, "Reading.DownloadAll", u"");
  download_->getComponent<platform::TextLabel>()->fontSize = 28;
  download_->setActive(false);
  // The button is 96 high, so its lower edge is at -178; a bar 14 high centred at -194 leaves 9
  // between them.
  const platform::Vec2 barAt = {kDownloadAt.x, kDownloadAt.y - 64};
  downloadTrack_ = &addBar(panel, "PreferencesDownloadTrack", barAt, kDownloadBar, {0.25f, 0.22f, 0.3f, 1});
  downloadFill_ = &addBar(panel, "PreferencesDownloadFill", barAt, kDownloadBar, {0.76f, 0.27f, 0.42f, 1});
}

void PreferencesPanel::showDownload(std::u16string label, std::optional<float> share) {
  download_->setActive(true);
  setText(*download_, std::move(label));
  downloadTrack_->setActive(share.has_value());
  downloadFill_->setActive(share.has_value());
  // Filled from the left edge of the track.
  const float width = kDownloadBar.x * std::clamp(share.value_or(0), 0.0f, 1.0f);
  // As positions are centres, a shorter bar has to move left by half of what it lacks. A share of
  // 0.25 gives a width of 75 and an x of 625 - 112.5 = 512.5, so the left edge stays at 475, the
  // track's own. Shares outside 0 to 1 are held to the ends of the track.
  downloadFill_->rect.size.x = width;
  downloadFill_->rect.position.x = downloadFill_->rect.authoredPosition.x =
      kDownloadAt.x - (kDownloadBar.x - width) / 2;
}

void PreferencesPanel::showSavesMessage(std::u16string message) {
  setText(*savesMessage_, std::move(message));
}

// Writes every value, whatever has changed. The delay is worded with the engine's translation at
// the time of the call, so it takes another call to follow a change of language.
void PreferencesPanel::show(const Preferences& p) {
  setText(*textSpeed_, speedText(p.textSpeed));
  setText(*autoDelay_, secondsText(p.pace.autoDelaySeconds, panel_->engine().translation()));
  setText(*skipMode_, p.pace.skipUnread ? platform::N_(u"すべて") : platform::N_(u"既読のみ"));
  setText(*music_, number(p.musicVolume));
  setText(*voice_, number(p.voiceVolume));
  setText(*effect_, number(p.effectVolume));
  setText(*fullScreen_, p.fullScreen ? platform::N_(u"オン") : platform::N_(u"オフ"));
  setText(*quickMenu_, p.quickMenu ? platform::N_(u"表示する") : platform::N_(u"表示しない"));
  setText(*textSize_, number(p.textSize) + u" %");
  setText(*reducedMotion_, p.reducedMotion ? platform::N_(u"オン") : platform::N_(u"オフ"));
  setText(*highContrast_, p.highContrast ? platform::N_(u"オン") : platform::N_(u"オフ"));
  // Each language by its own name, so that a player who cannot read the other finds the way back.
  setText(*language_, p.language == platform::Language::English ? u"English" : u"日本語");
  // Two flags make three states: with the reading off, speechWithVoice makes no difference to the
  // text.
  setText(*selfVoicing_, !p.selfVoicing      ? platform::N_(u"オフ")
                         : p.speechWithVoice ? platform::N_(u"ボイスと両方")
                                             : platform::N_(u"オン"));
}

}  // namespace reading
