// A progress store's file as the game finds it at its start: opened, every entry read, a value written
// and saved, then the file opened again, which must hold what was saved.
#include <limits>

#include "fuzz/fuzz_targets.h"
#include "platform/headless/recording_log.h"
#include "platform/sqlite_store.h"
#include "support/files.h"

namespace fuzz {

void store(std::string_view bytes) {
  const std::filesystem::path dir = scratchDir() / "store";
  std::filesystem::remove_all(dir);  // and what an earlier input had moved aside
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "progress.sqlite";
  testing_support::writeFile(file, bytes);
  platform::headless::RecordingLog log;

  int count = 0;
  bool saved = false;
  try {
    auto kv = platform::SqliteStore::open(file, log);
    for (const auto& entry : kv->entries()) {
      (void)kv->getInt(entry.key, -1);
      (void)kv->getBool(entry.key, false);
    }
    count = kv->getInt("FuzzCount", 0);
    if (count == std::numeric_limits<int>::max()) count = 0;
    kv->setInt("FuzzCount", count + 1);
    kv->setBool("FuzzSeen", true);
    (void)kv->setIntIf("FuzzChapter", kv->getInt("FuzzChapter", 1), 2, 1);
    saved = kv->save();
  } catch (const platform::StoreRefused&) {
    return;
  }
  auto again = platform::SqliteStore::open(file, log);
  if (saved && (again->getInt("FuzzCount", 0) != count + 1 || !again->getBool("FuzzSeen", false)))
    throw Finding("a value saved is not read back from the file");
}

}  // namespace fuzz
