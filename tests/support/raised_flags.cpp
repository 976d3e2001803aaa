/*
 * Turns raised fade flags into text in the order forEachSet visits them; a class with both flags
 * set gives two entries, FadeStart first.
 */
#include "support/raised_flags.h"

#include <string_view>

namespace testing_support {

std::vector<std::string> raisedFlags(const state::FadeFlags& flags) {
  std::vector<std::string> raised;
  flags.forEachSet([&](std::string_view name, const state::FadeFlagPair& pair) {
    if (pair.FadeStart) raised.push_back(std::string(name) + ".FadeStart");
    if (pair.FadeIn) raised.push_back(std::string(name) + ".FadeIn");
  });
  return raised;
}

}  // namespace testing_support
