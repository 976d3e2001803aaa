/*
 * Loads the book through the engine's resources and reads the row at the story's present position.
 * currentRow relies on rowExists for each bound before it indexes.
 */
#include "scenario/scenario_book.h"

#include "platform/resources.h"
#include "scenario/book_loader.h"

namespace scenario {

std::shared_ptr<const Entity_Sheet> loadScenarioBook(platform::Engine& engine) {
  return engine.resources().load<Entity_Sheet>("book1", [&engine](const std::filesystem::path& file) {
    return loadBookPreferringImage(file, engine.log());
  });
}

// Negative values are tested before the casts, which would turn them into huge indexes.
bool rowExists(const state::MainStatics& main) {
  if (!main.Es || main.RootInt < 0 || static_cast<std::size_t>(main.RootInt) >= main.Es->sheets.size())
    return false;
  const auto& list = main.Es->sheets[static_cast<std::size_t>(main.RootInt)].list;
  return main.I >= 0 && static_cast<std::size_t>(main.I) < list.size();
}

const Param& currentRow(const state::MainStatics& main) {
  // Static, so the reference returned for a missing row stays valid after the call.
  static const Param kEmptyRow;
  if (!rowExists(main)) return kEmptyRow;
  return main.Es->sheets[static_cast<std::size_t>(main.RootInt)].list[static_cast<std::size_t>(main.I)];
}

}  // namespace scenario
