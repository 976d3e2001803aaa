// reading/rebinding.h — the player's own keys: which actions take a key of the player's choosing on the
// page, what refuses a key (a clash, a key that cannot move), and the table of controls with the keys
// kept in the preferences put in.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_map.h"

namespace platform {
class Translation;
}

namespace reading {

struct RebindableAction {
  std::string_view action;
  std::string_view handler;  // of its button on the 操作 page
  std::u16string_view label;
};

std::span<const RebindableAction> rebindableActions();

// Where the game runs: the keys kept from it differ.
enum class Host { Window, Browser };
#ifdef __EMSCRIPTEN__
inline constexpr Host kHost = Host::Browser;
#else
inline constexpr Host kHost = Host::Window;
#endif

// Why `key` (pressed with Ctrl: `withCtrl`) never reaches the game's table where it runs, in words for
// the page; empty when it does.
std::u16string keptKeyRefusal(Host host, platform::Key key, bool withCtrl);

// Empty when `key` may become the page key of `action` in `map`; otherwise why not, in words for the page
// (in the language of `translation`; none: Japanese).
std::u16string rebindRefusal(const platform::InputMap& map, std::string_view action, platform::Key key,
                             Host host = kHost, const platform::Translation* translation = nullptr);
// `action`'s keys on the page become `key` alone.
void rebind(platform::InputMap& map, std::string_view action, platform::Key key);
// Whether `key` is what the default table alone gives `action` on the page: nothing to keep.
bool isDefaultKey(std::string_view action, platform::Key key);

// The default table with the player's keys (action → key name, as scripts name keys). An entry that
// cannot be put in is left out of `keys` and told in `problems`: that action keeps its default keys.
platform::InputMap inputMapWith(std::map<std::string, std::string>& keys, std::vector<std::string>& problems);

}  // namespace reading
