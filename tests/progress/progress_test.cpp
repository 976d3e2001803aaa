// The progress store's writers and readers, and what a kill in the middle of saving leaves behind.
#include "progress/progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/recording_log.h"
#include "platform/memory_store.h"
#include "platform/sqlite_store.h"
#include "progress/progress_keys.h"
#include "support/param_names.h"
#include "support/temp_content.h"

namespace {

using platform::headless::RecordingLog;
using progress::KeyKind;

// A memory store that counts saves, remembers the order of writes and can be made to fail saving.
class CountingStore final : public platform::KeyValueStore {
 public:
  int getInt(std::string_view key, int defaultValue) const override {
    return inner.getInt(key, defaultValue);
  }
  bool getBool(std::string_view key, bool defaultValue) const override {
    return inner.getBool(key, defaultValue);
  }
  void setInt(std::string_view key, int value) override {
    written.emplace_back(key);
    inner.setInt(key, value);
  }
  void setBool(std::string_view key, bool value) override {
    written.emplace_back(key);
    inner.setBool(key, value);
  }
  // Goes through setInt so that a write that happens is recorded; a refused one leaves no trace in
  // written. A key never stored compares as defaultValue.
  bool setIntIf(std::string_view key, int expected, int value, int defaultValue) override {
    if (inner.getInt(key, defaultValue) != expected) return false;
    setInt(key, value);
    return true;
  }
  // A failing save is still counted, and the values already set stay readable in inner.
  bool save() override {
    ++saves;
    return !failing;
  }
  bool deleteAll() override {
    ++deletes;
    return failing ? false : inner.deleteAll();
  }
  std::vector<platform::StoredEntry> entries() const override { return inner.entries(); }

  // Tests seed and read this directly, which keeps their own writes out of written.
  platform::MemoryStore inner;
  std::vector<std::string> written;
  int saves = 0;
  int deletes = 0;
  bool failing = false;
};

void expectFresh(const platform::KeyValueStore& store) {
  // A missing key gives back the default asked for, so a stored 1 or false would show here. A flag
  // stored as true would pass this loop, but the reads below expect false.
  for (const auto& key : progress::allProgressKeys()) {
    if (key.kind == KeyKind::Integer)
      EXPECT_EQ(store.getInt(key.name, -7), -7) << key.name;
    else
      EXPECT_EQ(store.getBool(key.name, true), true) << key.name;
  }
  for (int route = 1; route <= 5; ++route) {
    EXPECT_EQ(progress::chapterUnlocked(store, route), 1);
    EXPECT_FALSE(progress::trueEndingReached(store, route));
    EXPECT_FALSE(progress::flowerEarned(store, route));
  }
  EXPECT_FALSE(progress::hiddenRouteCleared(store));
  EXPECT_FALSE(progress::reminderScheduled(store));
  EXPECT_FALSE(progress::reviewRequested(store));
}

TEST(ProgressKeys, EveryKeyOnceWithItsDefault) {
  // constexpr makes the compiler build the list, and UnorderedElementsAre fails on a missing,
  // extra or repeated name whatever the order.
  constexpr auto keys = progress::allProgressKeys();
  std::vector<std::string> names;
  for (const auto& key : keys) names.emplace_back(key.name);
  EXPECT_THAT(names, testing::UnorderedElementsAre("MTRDay", "MHMDay", "MEKDay", "AYMDay", "NNNDay",
                                                   "MTRDayT", "MHMDayT", "MEKDayT", "AYMDayT", "NNNDayT",
                                                   "MTRHanaF", "MHMHanaF", "MEKHanaF", "AYMHanaF", "NNNHanaF",
                                                   "GRDDayF", "PushF", "ReviewInt"));
  EXPECT_EQ(progress::heroineKeys(4)->Day, "AYMDay");
  // Routes 0 and 8 have no heroine keys and give null, so a caller must check before reading a
  // field.
  EXPECT_EQ(progress::heroineKeys(0), nullptr);
  EXPECT_EQ(progress::heroineKeys(8), nullptr);
}

struct StepCase {
  int route;
  int n;                      // the save row's number
  std::optional<int> stored;  // none: never written
  int after;
};

class ChapterStep : public testing::TestWithParam<StepCase> {};

TEST_P(ChapterStep, StepsOnlyFromTheExactValue) {
  const StepCase& c = GetParam();
  CountingStore store;
  RecordingLog log;
  const std::string key(progress::heroineKeys(c.route)->Day);
  if (c.stored) store.inner.setInt(key, *c.stored);
  progress::chapterStep(store, log, c.route, c.n);
  EXPECT_EQ(progress::chapterUnlocked(store, c.route), c.after);
  // An unwritten chapter counts as 1, so route 1 going from unwritten to 2 is a step with one
  // write and one save, while route 2 staying at 1 must touch nothing.
  const bool stepped = c.after != c.stored.value_or(1);
  EXPECT_EQ(store.saves, stepped ? 1 : 0);
  EXPECT_EQ(store.written.size(), stepped ? 1u : 0u);
}

// A save numbered n moves the chapter to n + 1 when the stored value is exactly n: save 2 takes 2
// to 3, but leaves 1 and 4 as they are. Replaying an early chapter therefore can't lower later
// progress, and a save reached out of turn can't raise it.
INSTANTIATE_TEST_SUITE_P(Values, ChapterStep,
                         testing::Values(StepCase{2, 2, std::nullopt, 1}, StepCase{2, 2, 1, 1},
                                         StepCase{2, 2, 2, 3}, StepCase{2, 2, 4, 4}, StepCase{2, 4, 4, 5},
                                         StepCase{1, 1, std::nullopt, 2}, StepCase{3, 3, 1, 1},
                                         StepCase{4, 3, 3, 4}, StepCase{5, 4, 5, 5}, StepCase{5, 1, 7, 7}),
                         [](const auto& info) {
                           const StepCase& c = info.param;
                           return "Route" + std::to_string(c.route) + "Save" + std::to_string(c.n) + "_" +
                                  (c.stored ? "From" + std::to_string(*c.stored) : std::string("Unwritten"));
                         });

class SavesOutsideTheHeroineRoutes : public testing::TestWithParam<int> {};

TEST_P(SavesOutsideTheHeroineRoutes, WriteNothingButTheHiddenRoutesFlower) {
  const int route = GetParam();
  CountingStore store;
  RecordingLog log;
  // These calls come before the flower, so the empty list proves them silent and whatever is
  // written later must come from markFlower.
  for (int n = 1; n <= 4; ++n) progress::chapterStep(store, log, route, n);
  progress::markTrueEnding(store, log, route);
  EXPECT_TRUE(store.written.empty());
  EXPECT_EQ(store.saves, 0);
  progress::markFlower(store, log, route);
  if (route == 8) {
    EXPECT_THAT(store.written, testing::ElementsAre("GRDDayF"));
    EXPECT_EQ(store.saves, 1);
    EXPECT_TRUE(progress::hiddenRouteCleared(store));
  } else {
    EXPECT_TRUE(store.written.empty());
    EXPECT_EQ(store.saves, 0);
  }
}

// Test names can hold letters, digits and underscores, so -1 has to go through paramName first.
INSTANTIATE_TEST_SUITE_P(Routes, SavesOutsideTheHeroineRoutes, testing::Values(0, 6, 7, 8, -1, 9),
                         [](const auto& info) { return "Route" + testing_support::paramName(info.param); });

TEST(Progress, TheTrueEndingIsWrittenOnlyTheFirstTime) {
  CountingStore store;
  RecordingLog log;
  progress::markTrueEnding(store, log, 5);
  progress::markTrueEnding(store, log, 5);
  EXPECT_TRUE(store.inner.getBool("NNNDayT", false));
  EXPECT_TRUE(progress::trueEndingReached(store, 5));
  EXPECT_FALSE(progress::trueEndingReached(store, 1));
  EXPECT_THAT(store.written, testing::ElementsAre("NNNDayT"));
  EXPECT_EQ(store.saves, 1);
}

TEST(Progress, AHeroinesFlowerIsWrittenOnlyTheFirstTime) {
  CountingStore store;
  RecordingLog log;
  progress::markFlower(store, log, 3);
  progress::markFlower(store, log, 3);
  EXPECT_TRUE(progress::flowerEarned(store, 3));
  EXPECT_THAT(store.written, testing::ElementsAre("MEKHanaF"));
  EXPECT_EQ(store.saves, 1);
}

// Unlike a heroine's flower, route 8 writes without regard to the stored flag: seeded true, two
// calls still give two writes and two saves.
TEST(Progress, TheHiddenRouteIsMarkedEvenWhenAlreadyCleared) {
  CountingStore store;
  RecordingLog log;
  store.inner.setBool("GRDDayF", true);
  progress::markFlower(store, log, 8);
  progress::markFlower(store, log, 8);
  EXPECT_TRUE(progress::hiddenRouteCleared(store));
  EXPECT_THAT(store.written, testing::ElementsAre("GRDDayF", "GRDDayF"));
  EXPECT_EQ(store.saves, 2);
}

TEST(Progress, CompletingEverythingWritesEveryKeyInOrderThenSavesOnce) {
  CountingStore store;
  RecordingLog log;
  progress::completeEverything(store, log);
  // Within each group the order is routes 1, 2, 4, 3, 5, not the numbering of heroineKeys, so a
  // plain loop over the routes would fail here. The reminder and review keys stay out.
  EXPECT_THAT(store.written,
              testing::ElementsAre("MTRDay", "MHMDay", "AYMDay", "MEKDay", "NNNDay", "GRDDayF", "MTRDayT",
                                   "MHMDayT", "AYMDayT", "MEKDayT", "NNNDayT", "MTRHanaF", "MHMHanaF",
                                   "AYMHanaF", "MEKHanaF", "NNNHanaF"));
  EXPECT_EQ(store.saves, 1);
  for (int route = 1; route <= 5; ++route) {
    EXPECT_EQ(progress::chapterUnlocked(store, route), 5);
    EXPECT_TRUE(progress::trueEndingReached(store, route));
    EXPECT_TRUE(progress::flowerEarned(store, route));
  }
  EXPECT_TRUE(progress::hiddenRouteCleared(store));
  EXPECT_FALSE(progress::reminderScheduled(store));
  EXPECT_TRUE(log.lines().empty());
}

TEST(Progress, TheTitleMarkersAreSetToOneAndSaved) {
  CountingStore store;
  RecordingLog log;
  progress::markReminderScheduled(store, log);
  EXPECT_TRUE(progress::reminderScheduled(store));
  EXPECT_FALSE(progress::reviewRequested(store));
  progress::markReviewRequested(store, log);
  EXPECT_EQ(store.getInt("PushF", 0), 1);
  EXPECT_EQ(store.getInt("ReviewInt", 0), 1);
  EXPECT_EQ(store.saves, 2);
}

TEST(Progress, DeletingEverythingReadsAsFreshWithoutASave) {
  CountingStore store;
  RecordingLog log;
  progress::completeEverything(store, log);
  progress::markReminderScheduled(store, log);
  progress::markReviewRequested(store, log);
  const int saves = store.saves;
  progress::deleteEverything(store, log);
  EXPECT_EQ(store.deletes, 1);
  EXPECT_EQ(store.saves, saves);
  expectFresh(store);
}

TEST(Progress, AFailedSaveOrDeleteIsLoggedAndTheValueHoldsForTheRun) {
  CountingStore store;
  RecordingLog log;
  store.failing = true;
  // The step sets 2 before its save fails, so the run goes on with 2 although the save reported
  // failure. The failed delete adds the second log line.
  progress::chapterStep(store, log, 1, 1);
  EXPECT_EQ(progress::chapterUnlocked(store, 1), 2);
  progress::deleteEverything(store, log);
  EXPECT_THAT(log.lines(), testing::ElementsAre(testing::HasSubstr("MTRDay"), testing::HasSubstr("delete")));
}

TEST(Progress, DeletingEverythingIsDurableByItself) {
  testing_support::TempContent dir;
  const auto file = dir.dir() / "progress.db";
  RecordingLog log;
  {
    // Leaving the block closes the store, so the next open has to read from the file rather than
    // from memory.
    auto store = platform::SqliteStore::open(file, log);
    ASSERT_NE(store, nullptr);
    progress::completeEverything(*store, log);
    progress::markReminderScheduled(*store, log);
  }
  {
    auto store = platform::SqliteStore::open(file, log);
    ASSERT_NE(store, nullptr);
    // Shows that the first block reached the file; without it the fresh state at the end would
    // prove nothing.
    EXPECT_TRUE(progress::hiddenRouteCleared(*store));
    progress::deleteEverything(*store, log);
  }
  auto store = platform::SqliteStore::open(file, log);
  ASSERT_NE(store, nullptr);
  expectFresh(*store);
  EXPECT_TRUE(store->entries().empty());
  EXPECT_TRUE(log.lines().empty());
}

// Every key holds generation g: the integers g itself, the flags whether g is odd, so that two
// neighbouring generations differ in every key.
void writeGeneration(platform::KeyValueStore& store, int g) {
  // For g = 3 the integers are 3 and the flags true, for g = 4 they are 4 and false, so a file
  // with some keys from both would give itself away.
  for (const auto& key : progress::allProgressKeys()) {
    if (key.kind == KeyKind::Integer)
      store.setInt(key.name, g);
    else
      store.setBool(key.name, g % 2 == 1);
  }
}

// Keeps saving generation after generation until killed; tells the parent after the first save.
[[noreturn]] void saveUntilKilled(const std::filesystem::path& file, int ready) {
  RecordingLog log;
  auto store = platform::SqliteStore::open(file, log);
  // _exit skips the exit handlers and buffered output copied from the parent by fork. The codes 2,
  // 3 and 4 tell the failures apart in the parent's message.
  if (!store) _exit(2);
  // Carries on from the last child's generation, so the numbers keep growing from round to round.
  int g = store->getInt(progress::kPushF, 0) + 1;
  for (bool told = false;; told = true, ++g) {
    writeGeneration(*store, g);
    if (!store->save()) _exit(3);
    // One byte, sent after the first successful save, tells the parent that a whole generation is
    // in the file.
    if (!told && write(ready, "s", 1) != 1) _exit(4);
  }
}

// Kills the child on every way out of the test, so that a failed check never leaves it running.
struct Child {
  pid_t pid;
  int status = 0;
  bool reaped = false;
  void kill() {
    // Once reaped, the pid may belong to another process, so it must not be signalled again.
    if (reaped) return;
    ::kill(pid, SIGKILL);
    // Waiting also makes sure the process is gone, and its hold on the file with it, before the
    // store is opened again.
    waitpid(pid, &status, 0);
    reaped = true;
  }
  ~Child() { kill(); }
};

TEST(ProgressCrash, AKillWhileSavingLeavesEveryKeyFromOneWholeGeneration) {
  testing_support::TempContent dir;
  const auto file = dir.dir() / "progress.db";
  int previous = 0;
  for (int delayMs : {3, 40, 90, 150, 210}) {
    SCOPED_TRACE("killed " + std::to_string(delayMs) + " ms after the first save");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
      close(ready[0]);
      saveUntilKilled(file, ready[1]);
    }
    // Made straight after the fork so that a failing assertion below still kills the child.
    Child child{pid};
    // With the parent's copy of the write end closed, a child that dies early shows as end of
    // file: poll wakes, read returns 0 and told stays false.
    close(ready[1]);
    pollfd waiting{ready[0], POLLIN, 0};
    const bool saved = poll(&waiting, 1, 10000) == 1;
    char byte = 0;
    const bool told = saved && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    ASSERT_TRUE(told) << "the child never saved";
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    child.kill();
    // An end by exit code means that one of the child's own steps failed before the kill.
    ASSERT_TRUE(WIFSIGNALED(child.status)) << "the child stopped by itself, status " << child.status;

    RecordingLog log;
    auto store = platform::SqliteStore::open(file, log);
    ASSERT_NE(store, nullptr);
    EXPECT_THAT(log.lines(), testing::Not(testing::Contains(testing::HasSubstr("unreadable"))));
    EXPECT_TRUE(log.lines().empty());
    const int g = store->getInt(progress::kPushF, 0);
    // Each child starts one above the stored number and saves at least once, so the number must
    // have grown.
    EXPECT_GT(g, previous);
    for (const auto& key : progress::allProgressKeys()) {
      // The defaults are chosen to be wrong: for g = 7 a missing flag reads false where true is
      // expected, and a missing integer reads -1.
      if (key.kind == KeyKind::Integer)
        EXPECT_EQ(store->getInt(key.name, -1), g) << key.name;
      else
        EXPECT_EQ(store->getBool(key.name, g % 2 == 0), g % 2 == 1) << key.name;
    }
    previous = g;
  }
  for (const auto& item : std::filesystem::directory_iterator(dir.dir()))
    EXPECT_THAT(item.path().filename().string(), testing::Not(testing::HasSubstr("corrupt")))
        << "moved aside";
}

}  // namespace
