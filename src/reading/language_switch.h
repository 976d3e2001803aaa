// reading/language_switch.h — the one call that changes the language the game is shown in. The
// program's own texts follow it through the engine's translation at once; every part that keeps texts
// of its own in the language (a panel's composed lines, the story's translation) listens and shows them
// again, so that the page being read keeps its route, row, reveal and state.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/catalogue.h"
#include "platform/language.h"

namespace platform {
class Engine;
class Translation;
}  // namespace platform

namespace reading {

class LanguageSwitch {
 public:
  explicit LanguageSwitch(platform::Engine& engine) : engine_(engine) {}

  platform::Language language() const;
  // For a text composed in code: its parts in the language in force.
  const platform::Translation& translation() const;
  // Whether the language has been switched during the run (the dump then says which is in force).
  bool switched() const { return switched_; }
  // Told after the engine's translation has changed, in the order joined.
  void listen(std::function<void(platform::Language)> listener) { listeners_.push_back(std::move(listener)); }
  // Nothing where it is in force already. Throws platform::ContentError when the shipped catalogue is
  // damaged (a build fault: the test of the catalogues reads it).
  void switchTo(platform::Language language);

 private:
  platform::Engine& engine_;
  std::optional<platform::Catalogue> english_;  // read at the first switch to it
  std::vector<std::function<void(platform::Language)>> listeners_;
  bool switched_ = false;
};

}  // namespace reading
