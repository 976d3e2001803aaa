// A long run of yamitsubaki-run keeps its memory flat: a hundred thousand turns of the page, dumped
// every thousand, hold no more after the first thousand than the log lines of one dump.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/fixture_book.h"
#include "support/long_run.h"
#include "support/temp_dir.h"

namespace {

TEST(LongRun, AHundredThousandRunnerTurnsKeepTheMemoryFlat) {
  if (testing_support::sanitizersOn()) GTEST_SKIP() << "memory is measured in the build without sanitizers";
  testing_support::TempDir dir;
  const std::filesystem::path book = testing_support::longRunBook().write(dir.path());
  testing_support::LiveProcess run(std::string(YAMI_RUN_EXE) + " --book " + book.string() +
                                   " --route TEA --row 1100");
  const testing_support::ResidentMemory memory =
      testing_support::residentMemoryOver(run, testing_support::kTurnOnAndBack, 50'000, 500, 500);
  ASSERT_GT(memory.afterFirst, 1024) << "no dump after the first thousand turns";
  ASSERT_GT(memory.atEnd, 0) << "no dump at the end";
  EXPECT_LT(memory.atEnd - memory.afterFirst, 1024)
      << memory.afterFirst << " kB, then " << memory.atEnd << " kB";
  const nlohmann::json last = nlohmann::json::parse(memory.lastDump);
  EXPECT_EQ(last["log"].size(), 1000u);
  EXPECT_THAT(last["log"].back().get<std::string>(), testing::HasSubstr("row 1100"));
}

}  // namespace
