// reading/actions.h — the names of what a player can do, as the input table binds them and a script's
// `action NAME` runs them. Each acts only where the page offers that control, as a tap on it would.
#pragma once

#include <string_view>

namespace reading::actions {

inline constexpr std::string_view kAdvance = "advance";  // turn the page, or skip a movie
inline constexpr std::string_view kPage = "page";        // turn the page only
inline constexpr std::string_view kBack = "back";
inline constexpr std::string_view kBackOrHistory = "back-or-history";
inline constexpr std::string_view kMenu = "menu";      // the menu on a story page; elsewhere, leave
inline constexpr std::string_view kCancel = "cancel";  // the menu on a story page; elsewhere, the picture
inline constexpr std::string_view kHistory = "history";
inline constexpr std::string_view kHide = "hide";
inline constexpr std::string_view kSkip = "skip";
inline constexpr std::string_view kSkipHeld = "skip-held";
inline constexpr std::string_view kAuto = "auto";
inline constexpr std::string_view kSelfVoicing = "self-voicing";
inline constexpr std::string_view kPreferences = "preferences";
// The save and load screens, and the quick slot, where the page offers the menu (load: the title too).
inline constexpr std::string_view kSave = "save";
inline constexpr std::string_view kLoad = "load";
inline constexpr std::string_view kQuickSave = "quicksave";
inline constexpr std::string_view kQuickLoad = "quickload";
inline constexpr std::string_view kFullScreen = "fullscreen";
inline constexpr std::string_view kQuit = "quit";
// On the screens of buttons (the title, a choice, a panel, …): the focus ring, in reading order.
inline constexpr std::string_view kFocusNext = "focus-next";
inline constexpr std::string_view kFocusPrevious = "focus-previous";
inline constexpr std::string_view kPressFocus = "press-focus";
// They step aside wherever the page's own controls can be reached, so they share keys with the page's
// actions without ever competing with them.
inline constexpr bool movesFocus(std::string_view action) {
  return action == kFocusNext || action == kFocusPrevious || action == kPressFocus;
}
// Within the panels.
inline constexpr std::string_view kClose = "close";
inline constexpr std::string_view kScrollUp = "scroll-up";
inline constexpr std::string_view kScrollDown = "scroll-down";
inline constexpr std::string_view kScrollPageUp = "scroll-page-up";
inline constexpr std::string_view kScrollPageDown = "scroll-page-down";
inline constexpr std::string_view kScrollOnOrClose = "scroll-on-or-close";
// Asked by the routing itself, never bound: any input first shows a hidden text box, and a tap on a
// movie presses its skip control.
inline constexpr std::string_view kShowTextBox = "show-text-box";
inline constexpr std::string_view kMovieTap = "movie-tap";

}  // namespace reading::actions
