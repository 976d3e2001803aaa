// scenario/page_turn.h — the one way into a story page: move the row, then reload the route scene,
// which presents row Main.I. Taps, timed pages, choices, movies and screens all come through here.
#pragma once

#include <string_view>

#include "platform/engine.h"
#include "state/process_state.h"

namespace scenario {

// Moves by the current row's jump word, and lets no fade of the page being left carry over.
void advance(platform::Engine& engine);
// A timed page or a movie that ends moves on: advance, then GoMain.
void NextPageGo(platform::Engine& engine);
// Picks the route when none is set yet and loads its scene, which presents row Main.I.
void GoMain(platform::Engine& engine);
// The route scene GoMain would load now.
std::string_view storyScene(const state::ProcessState& state);

}  // namespace scenario
