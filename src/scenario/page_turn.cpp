/*
 * Moves the row and loads the route's scene, with storyRoute deciding the route for both GoMain
 * and storyScene.
 */
#include "scenario/page_turn.h"

#include <string>

#include "scenario/routes.h"
#include "scenario/scenario_book.h"
#include "scenario/tables/jump_words.h"
#include "state/process_state.h"
#include "state/route_numbers.h"

namespace scenario {

void advance(platform::Engine& engine) {
  auto& state = state::of(engine);
  state.Main.moveRows(rowsToMove(currentRow(state.Main).ManageScene));
  state.fades.clearForPageAdvance();
}

void NextPageGo(platform::Engine& engine) {
  advance(engine);
  GoMain(engine);
}

namespace {

// The title's choice counts only while RootInt is still the prologue's and ProBool is off;
// otherwise RootInt stands.
int storyRoute(const state::ProcessState& state) {
  return state.Main.RootInt == state::kPrologue && !state.Title.ProBool ? firstChosenRoute(state.Title)
                                                                        : state.Main.RootInt;
}

}  // namespace

void GoMain(platform::Engine& engine) {
  auto& state = state::of(engine);
  state.Main.RootInt = storyRoute(state);
  engine.loadScene(std::string(sceneOfRoute(state.Main.RootInt)));
}

std::string_view storyScene(const state::ProcessState& state) {
  return sceneOfRoute(storyRoute(state));
}

}  // namespace scenario
