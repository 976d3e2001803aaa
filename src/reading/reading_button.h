// reading/reading_button.h — the handlers behind the reading panels' buttons, the 設定 buttons of the
// menu panel and the title, and the title's つづきから ("Reading.History", "Reading.MusicUp", …). Each
// runs the reading aids' action of its own name, so that a program without them has the buttons idle.
#pragma once

#include <array>
#include <string_view>

#include "platform/component.h"
#include "reading/preferences_panel.h"

namespace platform {
class HandlerRegistry;
}

namespace reading {

class ReadingButton final : public platform::ComponentOf<ReadingButton> {
 public:
  int line = 0;  // of a voice button of the history panel; of a slot or page of the save screen
};

inline constexpr std::array<std::string_view, 14> kPanelButtons = {
    "Reading.Preferences",   "Reading.ClosePreferences", "Reading.History",
    "Reading.CloseHistory",  "Reading.ReplayVoice",      "Reading.Quit",
    "Reading.StayInGame",    "Reading.Tsuzuki",          "Reading.ReduceMotion",
    "Reading.KeepMotion",    "Reading.SelfVoicing",      "Reading.DownloadAll",
    "Reading.ChooseEnglish", "Reading.KeepJapanese"};

// The menu's セーブ and ロード, and the save screen's own.
inline constexpr std::array<std::string_view, 8> kSaveButtons = {
    "Reading.Save",       "Reading.Load",       "Reading.SavePage",  "Reading.SaveSlot",
    "Reading.DeleteSlot", "Reading.CloseSaves", "Reading.AnswerYes", "Reading.AnswerNo"};

// The 操作 page's own; its buttons for each action are named by reading/rebinding.h.
inline constexpr std::array<std::string_view, 3> kControlsButtons = {
    "Reading.ControlsPage", "Reading.ControlsBack", "Reading.DefaultKeys"};

// 設定's 書き出す and 読み込む.
inline constexpr std::array<std::string_view, 2> kSavesFileButtons = {"Reading.ExportSaves",
                                                                      "Reading.ImportSaves"};

struct PreferenceButton {
  std::string_view handler;
  PreferenceStep step;
};
inline constexpr std::array<PreferenceButton, 15> kPreferenceButtons = {{
    {"Reading.TextSpeed", PreferenceStep::TextSpeed},
    {"Reading.AutoDelay", PreferenceStep::AutoDelay},
    {"Reading.SkipMode", PreferenceStep::SkipMode},
    {"Reading.MusicDown", PreferenceStep::MusicDown},
    {"Reading.MusicUp", PreferenceStep::MusicUp},
    {"Reading.VoiceDown", PreferenceStep::VoiceDown},
    {"Reading.VoiceUp", PreferenceStep::VoiceUp},
    {"Reading.EffectDown", PreferenceStep::EffectDown},
    {"Reading.EffectUp", PreferenceStep::EffectUp},
    {"Reading.FullScreen", PreferenceStep::FullScreen},
    {"Reading.QuickMenu", PreferenceStep::QuickMenu},
    {"Reading.TextSize", PreferenceStep::TextSize},
    {"Reading.ReducedMotion", PreferenceStep::ReducedMotion},
    {"Reading.HighContrast", PreferenceStep::HighContrast},
    {"Reading.Language", PreferenceStep::Language},
}};

void registerReadingHandlers(platform::HandlerRegistry& handlers);

}  // namespace reading
