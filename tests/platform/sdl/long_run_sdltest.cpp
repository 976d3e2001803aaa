// A long script in the window keeps its memory flat: thirty thousand turns of the page, dumped every
// thousand, hold no more after the first thousand than the log lines of one dump.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/fixture_book.h"
#include "support/long_run.h"
#include "support/temp_content.h"

namespace {

// Runs the game itself as a child process on SDL's dummy drivers, fed a script through its stdin,
// over a temporary copy of the bundled scenes and settings. Its resident memory at an early dump
// is compared with that at the last one, whose JSON then shows where the script ended.
TEST(WindowLongRun, ThirtyThousandScriptedTurnsKeepTheMemoryFlat) {
  if (testing_support::sanitizersOn()) GTEST_SKIP() << "memory is measured in the build without sanitizers";
  testing_support::TempContent content;
  const std::filesystem::path bundled = YAMI_CONTENT_DIR;
  const auto replace =
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
  std::filesystem::copy(bundled / "scenes", content.dir() / "scenes", replace);
  std::filesystem::copy(bundled / "settings.json", content.dir() / "settings.json", replace);
  // Written after the copies, which overwrite: the other way round, a bundled file would replace
  // one of the book's with the same name.
  testing_support::longRunBook().write(content.dir());
  const std::filesystem::path dir = content.dir();
  testing_support::LiveProcess game(
      "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(YAMI_GAME_EXE) + " --content " +
      dir.string() + " --no-reload --store " + (dir / "progress.db").string() + " --preferences " +
      (dir / "preferences.json").string() + " --log " + (dir / "game.log").string() +
      " --route TEA --row 1100 --script /dev/stdin");
  // Each round is a turn on and a turn back, so 15,000 rounds make 30,000 turns and 500 make a
  // thousand.
  const testing_support::ResidentMemory memory =
      testing_support::residentMemoryOver(game, testing_support::kTurnOnAndBack, 15'000, 500, 500);
  ASSERT_GT(memory.afterFirst, 1024) << "no dump after the first thousand turns";
  ASSERT_GT(memory.atEnd, 0) << "no dump at the end";
  // Over the remaining 29,000 turns, 1024 kB is about 36 bytes a turn. Shrinking passes.
  EXPECT_LT(memory.atEnd - memory.afterFirst, 1024)
      << memory.afterFirst << " kB, then " << memory.atEnd << " kB";
  const nlohmann::json last = nlohmann::json::parse(memory.lastDump);
  EXPECT_EQ(last["log"].size(), 1000u);
  EXPECT_THAT(last["log"].back().get<std::string>(), testing::HasSubstr("row 1100"));
}

}  // namespace
