// reading/quick_menu_buttons.h — the quick menu's row of buttons on a story page, left to right: what
// each says and the action it presses. A button's object is "Quick" and its handler "QuickMenu." with
// the action's name in capitals ("QuickHistory", "QuickMenu.History"); a row added here is all a new
// button needs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/program_text.h"
#include "reading/actions.h"

namespace reading {

struct QuickMenuButton {
  std::u16string_view label;
  std::string_view action;
};

inline constexpr std::array<QuickMenuButton, 7> kQuickMenuButtons = {{
    {platform::N_(u"戻る"), actions::kBack},
    {platform::N_(u"履歴"), actions::kHistory},
    {platform::N_(u"スキップ"), actions::kSkip},
    {platform::N_(u"オート"), actions::kAuto},
    {platform::N_(u"設定"), actions::kPreferences},
    {platform::N_(u"セーブ"), actions::kSave},
    {platform::N_(u"ロード"), actions::kLoad},
}};

// The row's own object, a child of the text box; the state dump leaves it out, so that a page reads
// the same with the quick menu as without it.
inline constexpr std::string_view kQuickMenu = "QuickMenu";

// "history" → "History", "self-voicing" → "SelfVoicing".
inline std::string quickMenuWord(std::string_view action) {
  std::string word;
  bool upper = true;
  for (char c : action) {
    if (c == '-') {
      upper = true;
      continue;
    }
    word += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  return word;
}
inline std::string quickMenuObject(std::string_view action) {
  return "Quick" + quickMenuWord(action);
}
inline std::string quickMenuHandler(std::string_view action) {
  return "QuickMenu." + quickMenuWord(action);
}

}  // namespace reading
