/*
 * Moves the row and loads the scene that shows it. NextPageGo does both; GoMain alone serves
 * callers that have already set the row.
 */
#include "scenario/page_turn.h"

#include <string>

#include "scenario/routes.h"
#include "scenario/scenario_book.h"
#include "scenario/tables/jump_words.h"
#include "state/process_state.h"

namespace scenario {

void advance(platform::Engine& engine) {
  auto& state = state::of(engine);
  // The jump word is read from the page being left, before the row changes.
  state.Main.moveRows(rowsToMove(currentRow(state.Main).ManageScene));
  state.fades.clearForPageAdvance();
}

void NextPageGo(platform::Engine& engine) {
  advance(engine);
  GoMain(engine);
}

void GoMain(platform::Engine& engine) {
  auto& state = state::of(engine);
  // Route 0 means either the prologue or no choice yet, and ProBool tells them apart.
  if (state.Main.RootInt == 0 && !state.Title.ProBool) state.Main.RootInt = firstChosenRoute(state.Title);
  engine.loadScene(std::string(sceneOfRoute(state.Main.RootInt)));
}

}  // namespace scenario
