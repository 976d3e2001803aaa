/*
 * Lets a player's keys replace the default page keys. One table lists the actions that have a key
 * button, rebindRefusal says why a key cannot be taken, and rebind puts an accepted one into an
 * InputMap without checking it again, so the refusal has to be asked first. inputMapWith runs both
 * over the stored keys, starting from defaultInputMap, and mends the map where an entry had to be
 * dropped.
 */
#include "reading/rebinding.h"

#include <array>
#include <optional>

#include "platform/input_routing.h"
#include "platform/program_text.h"
#include "platform/translation.h"
#include "platform/utf.h"
#include "reading/actions.h"
#include "reading/bindings.h"

namespace reading {
namespace {

using platform::Key;
namespace a = actions;

// kMenu has a row for its button and for its label in clash messages, though rebindRefusal turns
// down any new key for it.
constexpr std::array<RebindableAction, 9> kRebindable = {{
    {a::kAdvance, "Reading.KeyAdvance", platform::N_(u"次へ進む")},
    {a::kPage, "Reading.KeyPage", platform::N_(u"ページ送り")},
    {a::kMenu, "Reading.KeyMenu", platform::N_(u"メニュー")},
    {a::kBack, "Reading.KeyBack", platform::N_(u"ひとつ戻る")},
    {a::kHistory, "Reading.KeyHistory", platform::N_(u"履歴")},
    {a::kHide, "Reading.KeyHide", platform::N_(u"テキストを隠す")},
    {a::kSkip, "Reading.KeySkip", platform::N_(u"スキップ")},
    {a::kSkipHeld, "Reading.KeySkipHeld", platform::N_(u"押している間スキップ")},
    {a::kAuto, "Reading.KeyAuto", platform::N_(u"オート")},
}};

// Keys the window or the browser takes before the game sees them: a binding to one would never act.
struct KeptKey {
  Host host;
  Key key;
  bool withCtrl;
  std::u16string_view why;
};

constexpr std::array<KeptKey, 7> kKeptKeys = {{
    {Host::Window, Key::F3, false, platform::N_(u"F3 はオブジェクト名の表示に使われています")},
    {Host::Window, Key::F5, false, platform::N_(u"F5 は内容の再読み込みに使われています")},
    {Host::Window, Key::F11, false, platform::N_(u"F11 はフルスクリーンの切り替えに使われています")},
    {Host::Browser, Key::F3, false, platform::N_(u"F3 はオブジェクト名の表示に使われています")},
    {Host::Browser, Key::F5, false, platform::N_(u"F5 はブラウザがページの再読み込みに使います")},
    {Host::Browser, Key::F11, false, platform::N_(u"F11 はブラウザがフルスクリーンに使います")},
    {Host::Browser, Key::W, true, platform::N_(u"Ctrl+W はブラウザがタブを閉じるのに使います")},
}};

// Picks out the bindings that rebinding may touch: keys bound outside any panel that do not move
// the focus. Other kinds of input and panel keys stay in place when an action is rebound. It also
// has to be tested before std::get<Key>, which throws on another kind of input.
bool onPageKey(const platform::InputBinding& binding) {
  return binding.panel.empty() && std::holds_alternative<Key>(binding.input) &&
         !a::movesFocus(binding.action);
}

// Text that is not valid UTF-8 becomes an empty string.
std::u16string words(std::string_view utf8) {
  return platform::utf8ToUtf16(utf8).value_or(u"");
}

std::u16string labelOf(std::string_view action) {
  for (const RebindableAction& row : kRebindable)
    if (row.action == action) return std::u16string(row.label);
  return words(action);
}

}  // namespace

std::span<const RebindableAction> rebindableActions() {
  return kRebindable;
}

// Matches the host, the key and the Ctrl state exactly. In the browser Ctrl+W gets its own reason
// and W alone passes; in the window Ctrl+W falls through to the general refusal of Ctrl.
std::u16string keptKeyRefusal(Host host, Key key, bool withCtrl) {
  for (const KeptKey& kept : kKeptKeys)
    if (kept.host == host && kept.key == key && kept.withCtrl == withCtrl) return std::u16string(kept.why);
  // The table binds single keys: one pressed with Ctrl is never what it binds.
  if (withCtrl) return platform::N_(u"Ctrl と一緒に押すキーは選べません");
  return {};
}

std::u16string rebindRefusal(const platform::InputMap& map, std::string_view action, Key key, Host host,
                             const platform::Translation* translation) {
  const platform::Translation japanese;
  const platform::Translation& shown = translation != nullptr ? *translation : japanese;
  bool rebindable = false;
  for (const RebindableAction& row : kRebindable) rebindable = rebindable || row.action == action;
  if (!rebindable) return shown.fill(platform::N_(u"%s は変えられません"), {words(action)});
  if (std::u16string kept = keptKeyRefusal(host, key, false); !kept.empty()) return kept;
  // Esc must always reach the menu and the way out: it is neither taken from it nor given to another.
  if (action == a::kMenu || key == Key::Escape) return platform::N_(u"Esc は変えられません");
  // Looks through the whole map, so a page key of an action that cannot be rebound clashes as
  // well. The action's own present key is no clash, and choosing it again is accepted.
  for (const platform::InputBinding& binding : map.bindings)
    if (onPageKey(binding) && binding.action != action && std::get<Key>(binding.input) == key)
      return shown.fill(platform::N_(u"%s はすでに「%s」に使われています"),
                        {words(keyLabel(key)), shown.translate(labelOf(binding.action))});
  return {};
}

void rebind(platform::InputMap& map, std::string_view action, Key key) {
  // Held or pressed, as the action's default keys are (Ctrl's skip lasts while it is held).
  bool held = false;
  // Read from the default table and not from `map`, because inputMapWith has already erased the
  // action's page keys there by the time it calls this.
  for (const platform::InputBinding& binding : defaultInputMap().bindings)
    held = held || (binding.action == action && binding.held);
  std::erase_if(map.bindings,
                [&](const platform::InputBinding& b) { return onPageKey(b) && b.action == action; });
  // The empty panel name is what makes this a page key, so that later clash checks and rebinds
  // find it.
  map.bindings.push_back({key, std::string(action), "", held});
}

// An action with two default keys gives false for either of them: rebind would leave it one key
// alone, which differs from the default. `same` holds the result for the last key seen, which is
// enough since it counts only when there was exactly one.
bool isDefaultKey(std::string_view action, Key key) {
  int keys = 0;
  bool same = false;
  for (const platform::InputBinding& binding : defaultInputMap().bindings)
    if (onPageKey(binding) && binding.action == action) {
      ++keys;
      same = std::get<Key>(binding.input) == key;
    }
  return keys == 1 && same;
}

platform::InputMap inputMapWith(std::map<std::string, std::string>& keys,
                                std::vector<std::string>& problems) {
  platform::InputMap map = defaultInputMap();
  // The message is built before the erase, which ends the life of it->first. The iterator returned
  // is the next entry, so the loops must not advance after a drop.
  auto drop = [&](std::map<std::string, std::string>::iterator it, const std::string& problem) {
    problems.push_back("the key of \"" + it->first + "\" (" + problem + ") is left at its default");
    return keys.erase(it);
  };
  // The kept actions' default keys go first, so that keys swapped between two actions do not clash.
  for (auto it = keys.begin(); it != keys.end();) {
    const std::optional<Key> key = platform::keyNamed(it->second);
    if (!key) {
      it = drop(it, "no key is named \"" + it->second + "\"");
      continue;
    }
    std::erase_if(map.bindings,
                  [&](const platform::InputBinding& b) { return onPageKey(b) && b.action == it->first; });
    ++it;
  }
  for (auto it = keys.begin(); it != keys.end();) {
    // The name is known to parse, as the first loop dropped the entries whose name did not.
    const Key key = *platform::keyNamed(it->second);
    // Entries are tried in the order of their action names. If two want the same key, the first is
    // put in and the second is refused by the clash with it.
    const std::u16string refusal = rebindRefusal(map, it->first, key);
    if (!refusal.empty()) {
      it = drop(it, platform::utf16ToUtf8(refusal));
      continue;
    }
    rebind(map, it->first, key);
    ++it;
  }
  // What was dropped takes its default keys back; one of them taken by a kept key leaves the whole
  // table at its defaults rather than two actions on one key.
  std::vector<platform::InputBinding> back;
  for (const platform::InputBinding& binding : defaultInputMap().bindings) {
    if (!onPageKey(binding) || keys.contains(binding.action)) continue;
    bool present = false;
    for (const platform::InputBinding& b : map.bindings)
      present = present || (onPageKey(b) && b.action == binding.action);
    // Collected first and added afterwards: were a binding added here, an action with two default
    // keys would count as present after the first and lose the second. An entry dropped for its
    // key name never lost its defaults, so it is present already.
    if (!present) back.push_back(binding);
  }
  for (const platform::InputBinding& binding : back) {
    // Happens when, say, auto is kept on skip's default key while skip's own entry was refused:
    // skip's default would then land on a key already in use.
    for (const platform::InputBinding& b : map.bindings)
      if (onPageKey(b) && b.input == binding.input) {
        problems.push_back(
            "the keys kept clash with the defaults put back; all keys are left at their defaults");
        // Emptied so that the caller's keys agree with the default table returned.
        keys.clear();
        return defaultInputMap();
      }
    map.bindings.push_back(binding);
  }
  return map;
}

}  // namespace reading
