/*
 * Turns fixed lists of actions and inputs into three things: the default input map, the short
 * words for keys and gestures, and the controls table in Markdown. `defaultInputMap` builds one
 * flat list of bindings, the panels' before the page's, and an empty panel name stands for the
 * page. `controlsMarkdown` takes a map, groups its bindings by action and place, and prints them
 * through `keyWord`, `gestureWord` and `placeWord`. The table therefore follows whatever map it is
 * given, while the order of its lines and the descriptions come from `kRows`. Apart from constant
 * tables and one lookup map made on first use, nothing is kept between calls.
 */
#include "reading/bindings.h"

#include <array>
#include <cctype>
#include <map>
#include <utility>

#include "platform/input_routing.h"
#include "platform/utf.h"
#include "reading/actions.h"
#include "reading/quick_menu_buttons.h"

namespace reading {
namespace {

using platform::Gesture;
using platform::Key;
namespace a = actions;

// These names are compared as plain text, so a spelling must agree with the panel it belongs to:
// `kHistoryPanel` is the very name the `HistoryPanel` constructor hands to `makePanel`. A new
// panel needs its name here, its bindings in `defaultInputMap` and its words in `placeWord`.
constexpr std::string_view kQuitQuestion = "QuitQuestion";
constexpr std::string_view kMotionOffer = "MotionOffer";
constexpr std::string_view kLanguageOffer = "LanguageOffer";
constexpr std::string_view kHistoryPanel = "HistoryPanel";
constexpr std::string_view kPreferencesPanel = "PreferencesPanel";
constexpr std::string_view kSavePanel = "SavePanel";

// The order here is the order of the controls table and of `actionNames`. The size is written out:
// a row too many does not compile, but a size larger than the rows given leaves blank rows at the
// end, and with them empty action names. The three optional texts after the description go to the
// keyboard, mouse and touch columns.
constexpr std::array<ActionRow, 28> kRows = {{
    {a::kAdvance,
     "turn the page (the first press shows a page still being written whole); skip a movie "
     "where its スキップ is on",
     "", "click", "tap"},
    {a::kPage, "turn the page (never a movie's skip)"},
    {a::kMenu,
     "open or close the menu; off the story pages: put the gallery picture away, back from the "
     "gallery or the flower screen, else quit (asks first)",
     "", "", "the メニュー button"},
    {a::kCancel, "open or close the menu; off the story pages: put the gallery picture away", "", "", ""},
    {a::kBack,
     "go back one page (the menu's ひとつ戻る; not on a sheet's first row, after a choice or a jump)"},
    {a::kBackOrHistory, "go back one page, or the history where there is no page to go back to"},
    {a::kHistory, "history of the pages read; close it"},
    {a::kHide, "hide the text box until the next input (that input only brings it back)"},
    {a::kSkipHeld, "skip read pages while held"},
    {a::kSkip, "skip read pages on and off"},
    {a::kAuto, "auto-reading on and off"},
    {a::kSelfVoicing,
     "read aloud on and off: each page's text as it is shown, a button's label as the focus comes to it"},
    {a::kPreferences, "preferences (where the page offers 設定)", "", "設定 in the menu and on the title"},
    {a::kSave,
     "the save screen (where the page offers the menu: not on a choice, which the game saves itself)", "",
     "セーブ in the menu"},
    {a::kLoad, "the load screen (where the page offers the menu, and on the title)", "",
     "ロード in the menu"},
    {a::kQuickSave, "save into the quick slot at once (where the save screen is offered)"},
    {a::kQuickLoad, "open the quick slot at once (where the load screen is offered)"},
    {a::kFullScreen, "full screen", "F11, Alt+Enter"},
    {a::kQuit, "quit, asking first (where nothing else takes Esc, as on the title)", "",
     "close the window (at once)"},
    {a::kFocusNext,
     "move the focus ring to the next button, in reading order (on the screens of buttons: the title, "
     "a choice, the menu, a panel; on a story page → turns the page)"},
    {a::kFocusPrevious, "move the focus ring to the previous button (on a story page ← goes back)"},
    {a::kPressFocus, "press the button the focus ring is on (with none, Enter turns the page)"},
    {a::kClose,
     "close the history, the preferences, the save screen (or its question: no) or the quit question (no)"},
    {a::kScrollUp, "scroll the history up a line"},
    {a::kScrollDown, "scroll the history down a line"},
    {a::kScrollPageUp, "scroll the history up a page"},
    {a::kScrollPageDown, "scroll the history down a page"},
    {a::kScrollOnOrClose, "scroll the history down a line, and close it past the latest page"},
}};

// The last field stays false here, so a binding that has to act while its key is down cannot be
// made with this helper; Ctrl in `defaultInputMap` is written out for that reason.
platform::InputBinding on(platform::Input input, std::string_view action, std::string_view panel = {}) {
  return {input, std::string(action), std::string(panel), false};
}

// The keys there for the player to choose among, by their names as scripts give them: a letter in
// capitals, a digit as it is, "F5", "Home".
std::string_view otherKeyWord(Key key) {
  // Filled on the first call and kept for the rest of the run, which is what lets the function
  // return views into its strings. Each name from `keyNames` must be one `keyNamed` knows, as its
  // result is dereferenced unchecked. Where two names mean the same key, `emplace` keeps the
  // first.
  static const std::map<Key, std::string> words = [] {
    std::map<Key, std::string> out;
    for (const std::string& name : platform::keyNames()) {
      std::string word = name;
      // The cast comes first because `toupper` is undefined for a negative `char`. Only the first
      // letter changes: "f5" becomes "F5" and "home" becomes "Home".
      word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
      out.emplace(*platform::keyNamed(name), std::move(word));
    }
    return out;
  }();
  const auto it = words.find(key);
  return it != words.end() ? std::string_view(it->second) : std::string_view();
}

// Keys with a fixed word, among them the arrows shown as signs, are answered by the switch; the
// others, such as F6, F9 and V of the default map, go on to `otherKeyWord`. A key unknown there
// too comes back as an empty word, which `addWord` leaves out of the table.
std::string_view keyWord(Key key) {
  switch (key) {
    case Key::Space:
      return "Space";
    case Key::Enter:
      return "Enter";
    case Key::Right:
      return "→";
    case Key::Escape:
      return "Esc";
    case Key::Left:
      return "←";
    case Key::Up:
      return "↑";
    case Key::Down:
      return "↓";
    case Key::PageUp:
      return "PageUp";
    case Key::PageDown:
      return "PageDown";
    case Key::H:
      return "H";
    case Key::L:
      return "L";
    case Key::Tab:
      return "Tab";
    case Key::A:
      return "A";
    case Key::Ctrl:
      return "Ctrl";
    default:
      break;
  }
  return otherKeyWord(key);
}

// The values index the `cells` array in `controlsMarkdown`, which has room for exactly these four;
// another column needs a larger array, a new heading and a new place in the printed line.
enum Column { Keyboard, Mouse, Gamepad, Touch };

// The column and the words of a gesture; a drag is the mouse's and the finger's alike.
std::pair<Column, std::string_view> gestureWord(Gesture gesture) {
  // There is no default case, so a compiler that warns about unhandled enumerators will point at a
  // gesture added without words. Drags are filed under the mouse, and `controlsMarkdown` copies
  // them to the touch column.
  switch (gesture) {
    case Gesture::WheelUp:
      return {Mouse, "wheel up"};
    case Gesture::WheelDown:
      return {Mouse, "wheel down"};
    case Gesture::RightClick:
      return {Mouse, "right click"};
    case Gesture::MiddleClick:
      return {Mouse, "middle click"};
    case Gesture::PadA:
      return {Gamepad, "A"};
    case Gesture::PadB:
      return {Gamepad, "B"};
    case Gesture::PadLeftShoulder:
      return {Gamepad, "left shoulder"};
    case Gesture::PadRightShoulder:
      return {Gamepad, "right shoulder"};
    case Gesture::PadUp:
      return {Gamepad, "d-pad up"};
    case Gesture::PadDown:
      return {Gamepad, "d-pad down"};
    case Gesture::PadLeft:
      return {Gamepad, "d-pad left"};
    case Gesture::PadRight:
      return {Gamepad, "d-pad right"};
    case Gesture::SwipeDown:
      return {Touch, "swipe down"};
    case Gesture::LongPress:
      return {Touch, "long press"};
    case Gesture::DragUp:
      return {Mouse, "drag up"};
    case Gesture::DragDown:
      return {Mouse, "drag down"};
  }
  // Reached only for a value outside the cases above. The empty word adds nothing to a cell, and
  // `gamepadLabel` answers empty for it as well.
  return {Mouse, ""};
}

// The words serve as the grouping key in `controlsMarkdown` as well as the text of the last
// column, so two panels given the same words would share one line. "the page" is also compared and
// inserted there literally; change it in all of those places together.
std::string placeWord(std::string_view panel) {
  if (panel.empty()) return "the page";
  if (panel == kQuitQuestion) return "the quit question";
  if (panel == kMotionOffer) return "the reduced-motion question";
  if (panel == kLanguageOffer) return "the language question";
  if (panel == kHistoryPanel) return "the history";
  if (panel == kPreferencesPanel) return "the preferences";
  if (panel == kSavePanel) return "the save screen";
  // A panel without words of its own shows under its plain name rather than vanishing from the
  // table.
  return std::string(panel);
}

void addWord(std::string& cell, std::string_view word) {
  // Skipping an empty word keeps stray commas out: "click" followed by "" stays "click", and
  // followed by "wheel down" it becomes "click, wheel down".
  if (word.empty()) return;
  cell += (cell.empty() ? "" : ", ") + std::string(word);
}

// The arrows, the d-pad, Enter and A on a screen of buttons, in `panel` (the page: empty). Listed before
// the page's own bindings of the same inputs, which act where no focus is kept (a story page).
void addFocusBindings(platform::InputMap& map, std::string_view panel = {}) {
  // `platform::Input` is spelled out for each entry because the list mixes keys and gestures, and
  // a braced list in a range-for needs a single type. Down and right both mean next, up and left
  // both mean previous, so the focus runs along one line whatever the layout of the buttons.
  for (platform::Input next : {platform::Input(Key::Down), platform::Input(Key::Right),
                               platform::Input(Gesture::PadDown), platform::Input(Gesture::PadRight)})
    map.bindings.push_back(on(next, a::kFocusNext, panel));
  for (platform::Input previous : {platform::Input(Key::Up), platform::Input(Key::Left),
                                   platform::Input(Gesture::PadUp), platform::Input(Gesture::PadLeft)})
    map.bindings.push_back(on(previous, a::kFocusPrevious, panel));
  for (platform::Input press : {platform::Input(Key::Enter), platform::Input(Gesture::PadA)})
    map.bindings.push_back(on(press, a::kPressFocus, panel));
}

}  // namespace

std::span<const ActionRow> actionRows() {
  // The span looks into a constant with static lifetime, so callers may keep it.
  return kRows;
}

std::string_view keyLabel(Key key) {
  return keyWord(key);
}

std::string_view gamepadLabel(Gesture gesture) {
  const auto [column, word] = gestureWord(gesture);
  // Gestures of the mouse and of touch have words too; the column is what tells a gamepad button
  // from them.
  return column == Gamepad ? word : std::string_view();
}

std::vector<std::string> actionNames() {
  std::vector<std::string> names;
  // Only actions with a row are listed. The two set at the top of `defaultInputMap`,
  // `kShowTextBox` and `kMovieTap`, have none, so they are missing from these names and from the
  // controls table.
  for (const ActionRow& row : kRows) names.emplace_back(row.action);
  return names;
}

platform::InputMap defaultInputMap() {
  platform::InputMap map;
  map.beforeInput = std::string(a::kShowTextBox);
  map.tap = std::string(a::kMovieTap);
  // The panels first: while one is on, its bindings are the only ones.
  // The questions: the way out is "no" (このまま, 日本語, もどる).
  for (std::string_view question : {kMotionOffer, kLanguageOffer, kQuitQuestion}) {
    for (Gesture cancel : {Gesture::RightClick, Gesture::PadB})
      map.bindings.push_back(on(cancel, a::kClose, question));
    map.bindings.push_back(on(Key::Escape, a::kClose, question));
    addFocusBindings(map, question);
  }
  // The history gets no focus bindings, as its arrows scroll. Drags move the pages along with the
  // pointer, so dragging down scrolls up towards older pages. The wheel alone uses
  // `kScrollOnOrClose` on the way down; the Down key stops at the latest page. L closes here what
  // it opens on the page.
  map.bindings.insert(map.bindings.end(), {
                                              on(Key::Escape, a::kClose, kHistoryPanel),
                                              on(Key::L, a::kClose, kHistoryPanel),
                                              on(Gesture::RightClick, a::kClose, kHistoryPanel),
                                              on(Gesture::PadB, a::kClose, kHistoryPanel),
                                              on(Key::Up, a::kScrollUp, kHistoryPanel),
                                              on(Key::Left, a::kScrollUp, kHistoryPanel),
                                              on(Gesture::WheelUp, a::kScrollUp, kHistoryPanel),
                                              on(Gesture::DragDown, a::kScrollUp, kHistoryPanel),
                                              on(Key::Down, a::kScrollDown, kHistoryPanel),
                                              on(Key::Right, a::kScrollDown, kHistoryPanel),
                                              on(Gesture::DragUp, a::kScrollDown, kHistoryPanel),
                                              on(Key::PageUp, a::kScrollPageUp, kHistoryPanel),
                                              on(Key::PageDown, a::kScrollPageDown, kHistoryPanel),
                                              on(Gesture::WheelDown, a::kScrollOnOrClose, kHistoryPanel),
                                              on(Key::Escape, a::kClose, kPreferencesPanel),
                                              on(Gesture::RightClick, a::kClose, kPreferencesPanel),
                                              on(Gesture::PadB, a::kClose, kPreferencesPanel),
                                          });
  addFocusBindings(map, kPreferencesPanel);
  for (platform::Input close :
       {platform::Input(Key::Escape), platform::Input(Gesture::RightClick), platform::Input(Gesture::PadB)})
    map.bindings.push_back(on(close, a::kClose, kSavePanel));
  addFocusBindings(map, kSavePanel);
  // The page.
  addFocusBindings(map);
  // Esc and right click differ on purpose: by their rows `kMenu` can end in the quit question off
  // the story pages, while `kCancel` has no such step.
  map.bindings.insert(map.bindings.end(), {
                                              on(Key::Space, a::kAdvance),
                                              on(Key::Enter, a::kAdvance),
                                              on(Key::Right, a::kPage),
                                              on(Key::PageDown, a::kPage),
                                              on(Gesture::WheelDown, a::kPage),
                                              on(Gesture::PadA, a::kPage),
                                              on(Key::Escape, a::kMenu),
                                              on(Gesture::RightClick, a::kCancel),
                                              on(Gesture::PadB, a::kCancel),
                                              on(Key::Left, a::kBack),
                                              on(Key::PageUp, a::kBack),
                                              on(Gesture::PadLeftShoulder, a::kBack),
                                              on(Gesture::SwipeDown, a::kBack),
                                              on(Gesture::WheelUp, a::kBackOrHistory),
                                              on(Key::L, a::kHistory),
                                              on(Key::H, a::kHide),
                                              on(Gesture::MiddleClick, a::kHide),
                                              on(Gesture::LongPress, a::kHide),
                                              on(Key::Tab, a::kSkip),
                                              on(Gesture::PadRightShoulder, a::kSkip),
                                              on(Key::A, a::kAuto),
                                              on(Key::F6, a::kQuickSave),
                                              on(Key::F9, a::kQuickLoad),
                                              on(Key::V, a::kSelfVoicing),
                                          });
  // The true at the end marks this as a held input; with false it would be an ordinary binding
  // like those made by `on`.
  map.bindings.push_back({Key::Ctrl, std::string(a::kSkipHeld), "", true});
  return map;
}

// For each row the map is read twice, first to find the places the action is bound in, then to
// fill one line per place. With the default map `kScrollUp` gives a single line for the history:
// keyboard "↑, ←", mouse "wheel up, drag down", touch "drag down". `kClose` gives six lines, one
// for each of the three questions, the history, the preferences and the save screen.
std::string controlsMarkdown(const platform::InputMap& map) {
  std::string out =
      "| action | what | keyboard | mouse | gamepad | touch | in |\n|---|---|---|---|---|---|---|\n";
  for (const ActionRow& row : kRows) {
    // One line for the page and one for each panel the action is bound in.
    std::vector<std::string> places;
    // Places are kept in the order they first turn up in the map, which for the default map puts
    // the panels before the page.
    for (const platform::InputBinding& binding : map.bindings)
      if (binding.action == row.action) {
        const std::string place = placeWord(binding.panel);
        bool seen = false;
        for (const std::string& p : places) seen = seen || p == place;
        if (!seen) places.push_back(place);
      }
    // An action bound nowhere, such as `kFullScreen` in the default map, still gets a line, so
    // that its "also" words are shown.
    if (places.empty()) places.push_back("the page");
    for (const std::string& place : places) {
      std::array<std::string, 4> cells;
      // The "also" words and the quick menu's buttons are added to the page's line only, and
      // before the bound inputs: `kAdvance` reads "click" under mouse and "Space, Enter" under
      // keyboard.
      if (place == "the page") {
        addWord(cells[Keyboard], row.alsoKeyboard);
        addWord(cells[Mouse], row.alsoMouse);
        addWord(cells[Touch], row.alsoTouch);
        for (const QuickMenuButton& button : kQuickMenuButtons)
          if (button.action == row.action)
            addWord(cells[Touch], platform::utf16ToUtf8(button.label) + " in the quick menu");
      }
      for (const platform::InputBinding& binding : map.bindings) {
        if (binding.action != row.action || placeWord(binding.panel) != place) continue;
        // An input is taken to be either a key or a gesture; `std::get` below would throw on a
        // third kind.
        if (const Key* key = std::get_if<Key>(&binding.input)) {
          addWord(cells[Keyboard], keyWord(*key));
        } else {
          const auto [column, word] = gestureWord(std::get<Gesture>(binding.input));
          addWord(cells[column], word);
          // This goes by the wording in `gestureWord`: a drag whose words no longer begin with
          // "drag" would drop out of the touch column.
          if (word.starts_with("drag")) addWord(cells[Touch], word);
        }
      }
      // The texts go in unescaped, so a row's description or a key's word must not contain "|",
      // which would split the cell.
      out += "| `" + std::string(row.action) + "` | " + std::string(row.what) + " | " + cells[Keyboard] +
             " | " + cells[Mouse] + " | " + cells[Gamepad] + " | " + cells[Touch] + " | " + place + " |\n";
    }
  }
  return out;
}

}  // namespace reading
