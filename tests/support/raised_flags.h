// tests/support/raised_flags.h — the fade flags that are set, by name, for tests to compare as text.
#pragma once

#include <string>
#include <vector>

#include "state/fade_flags.h"

namespace testing_support {

// "HFade01.FadeIn", "MoekoFade3.FadeStart" …, in class order.
std::vector<std::string> raisedFlags(const state::FadeFlags& flags);

}  // namespace testing_support
