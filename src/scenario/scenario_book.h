// scenario/scenario_book.h — the book as the story reads it: loaded once, then one row at a time.
#pragma once

#include <memory>

#include "platform/engine.h"
#include "scenario/entity_sheet.h"
#include "state/main_statics.h"

namespace scenario {

// The resource "book1", parsed on first use; every later call returns the same book.
std::shared_ptr<const Entity_Sheet> loadScenarioBook(platform::Engine& engine);

// Row Main.I of sheet Main.RootInt, read afresh by every reader. A position outside the book reads as
// an empty row (the book must cover every row the story can reach; a checker tool says where not).
const Param& currentRow(const state::MainStatics& main);
bool rowExists(const state::MainStatics& main);

}  // namespace scenario
