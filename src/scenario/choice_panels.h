// scenario/choice_panels.h — the two-way choice panel of each heroine route and its two labels.
#pragma once

#include <array>
#include <string_view>

namespace scenario {

struct ChoicePanel {
  std::string_view panel;
  std::string_view firstLabel;
  std::string_view secondLabel;
};

// By route number 1 to 5; index 0 unused, routes 0 and 6 to 8 have no panel.
inline constexpr std::array<ChoicePanel, 6> kChoicePanels = {{
    {},
    {"SentakuMTR", "SentakuTxt1MTR", "SentakuTxt2MTR"},
    {"SentakuMHM", "SentakuTxt1MHM", "SentakuTxt2MHM"},
    {"SentakuMEK", "SentakuTxt1MEK", "SentakuTxt2MEK"},
    {"SentakuAYM", "SentakuTxt1AYM", "SentakuTxt2AYM"},
    {"SentakuNNN", "SentakuTxt1NNN", "SentakuTxt2NNN"},
}};

// The page text that marks a two-way choice page.
inline constexpr std::string_view kChoiceMarker = "選択肢";

}  // namespace scenario
