/*
 * Carries out one saves job from the command line and turns its outcome into an exit status.
 * Conflicting options are turned away before the store is opened, so a refused line touches
 * neither the store nor the saves file. Export and import then work through the same view of the
 * player's files.
 */
#include "app/saves_job.h"

#include <iostream>
#include <memory>

#include "game/program.h"
#include "game/saves_transfer.h"
#include "platform/memory_store.h"
#include "platform/sqlite_store.h"

namespace app {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kRefused = 2;

}  // namespace

bool savesJobAsked(const CommandLine& line) {
  return line.value(kExportSaves) || line.value(kImportSaves);
}

std::optional<int> runSavesJob(const CommandLine& line, const SavesJobPlace& place,
                               const std::string& program, platform::Log& log) {
  const std::optional<std::string> exportTo = line.value(kExportSaves);
  const std::optional<std::string> importFrom = line.value(kImportSaves);
  // An empty result is not a status: it tells the caller that no job was asked for.
  if (!exportTo && !importFrom) return std::nullopt;
  if (exportTo && importFrom) {
    std::cerr << program << ": " << kExportSaves << " and " << kImportSaves << " are a job each; give one\n";
    return kRefused;
  }
  const char* job = exportTo ? kExportSaves : kImportSaves;
  for (const std::string& option : place.playOptions) {
    // An option counts whether it was given with a value or bare, so both forms are looked up.
    if (line.value(option) || line.flag(option)) {
      std::cerr << program << ": " << job << " does its job and exits; it takes no " << option << '\n';
      return kRefused;
    }
  }
  std::unique_ptr<platform::KeyValueStore> store;
  try {
    // Only StoreRefused becomes a status here; another exception passes to the caller.
    store = game::openStore(place.store, log);
  } catch (const platform::StoreRefused& e) {
    std::cerr << program << ": --store: " << e.what() << '\n';
    return kRefused;
  }
  // The cast gives null when the opened store has no reading side, and the empty memory store then
  // stands in for it.
  auto* reading = dynamic_cast<platform::ReadingStore*>(store.get());
  platform::MemoryStore none;
  const game::PlayerFiles player{*store, reading ? *reading : none, place.preferences, {}};
  if (exportTo) {
    if (auto failed = game::exportSaves(player, *exportTo)) {
      std::cerr << program << ": " << kExportSaves << ": " << *failed << '\n';
      return kFailed;
    }
    std::cout << program << ": wrote the saves to " << *exportTo << '\n';
    return kDone;
  }
  const game::ImportOutcome outcome = game::importSaves(player, *importFrom);
  if (!outcome.done()) {
    std::cerr << program << ": " << kImportSaves << ": " << outcome.message << '\n';
    // An outcome that is neither done nor Refused ends as kFailed.
    return outcome.result == game::ImportOutcome::Result::Refused ? kRefused : kFailed;
  }
  std::cout << program << ": imported " << *importFrom << ": " << outcome.message << '\n';
  return kDone;
}

}  // namespace app
