// reading/story_controls.h — which of the story's own controls each habitual shortcut presses, and what
// of a page is hidden with the text box or read into the history. The shortcuts never do more than a
// tap on these controls could, and only while the page offers them.
#pragma once

#include <array>
#include <string_view>

namespace reading {

inline constexpr std::string_view kMenuButton = "Menu";      // opens the menu panel (BTN.Open)
inline constexpr std::string_view kMenuPanel = "MenuPanel";  // in view at (0, 0) while open
inline constexpr std::string_view kMenuClose = "BTN.Close";  // the menu panel's とじる
inline constexpr std::string_view kBackPage = "BTN.BackPage";
inline constexpr std::string_view kStoryText = "MainTextObj";
// The text box the quick menu sits on, at its lower edge.
inline constexpr std::string_view kQuickMenuBox = "TextGamen";

// The page's frame, moved out of view while the player looks at the picture alone.
inline constexpr std::array<std::string_view, 6> kTextBox = {
    "TextGamen", "TextHaikei", "Menu", "CenterWTextObj", "CenterBTextObj", "KaihatuBtn"};

// What a page shows as its text, in the order looked at: the story text, then the centred texts.
inline constexpr std::array<std::string_view, 3> kShownTexts = {"MainTextObj", "CenterWTextObj",
                                                                "CenterBTextObj"};

// The options of every choice panel, the prologue's flower card included.
inline constexpr std::array<std::string_view, 3> kChoiceHandlers = {"BTN.Sentaku1", "BTN.Sentaku2",
                                                                    "BTN.SentakuP"};

}  // namespace reading
