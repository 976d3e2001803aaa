// yamitsubaki-run --lang en on the bundled content: only the texts on the stage change; where the story
// goes, what is kept and what is shared stay those of the Japanese.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "support/files.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// MTR's first choice, the option taken, the share text copied, the password typed on the title.
constexpr const char* kScript =
    "frames 2\n"
    "dump\n"
    "call BTN.Sentaku1\n"
    "frames 3\n"
    "dump\n"
    "call BTN.Copy\n"
    "load Title\n"
    "frames 2\n"
    "type AikotobaInput はるのゆめ\n"
    "dump\n";

std::vector<json> dumps(const std::string& language) {
  testing_support::TempDir dir;
  testing_support::writeFile(dir.path() / "script.txt", kScript);
  const testing_support::CommandRun run =
      testing_support::runCommand(std::string(YAMI_RUN_EXE) + " --route MTR --row 17 --lang " + language +
                                  " --script " + (dir.path() / "script.txt").string());
  EXPECT_EQ(run.status, 0) << run.out;
  std::vector<json> out;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("{")) out.push_back(json::parse(line));
  return out;
}

TEST(LanguageRun, EnglishShowsTheTranslatedChoiceAndGoesWhereTheJapaneseGoes) {
  std::vector<json> japanese = dumps("ja");
  std::vector<json> english = dumps("en");
  ASSERT_EQ(japanese.size(), 3u);
  ASSERT_EQ(english.size(), 3u);
  EXPECT_EQ(japanese[0]["texts"]["SentakuTxt1MTR"], "黙れブタ");
  EXPECT_EQ(english[0]["texts"]["SentakuTxt1MTR"], "Shut up, pig.");
  EXPECT_EQ(english[0]["texts"]["SentakuTxt2MTR"], "I didn't mean you.");
  EXPECT_NE(english[1]["texts"]["MainTextObj"], japanese[1]["texts"]["MainTextObj"]);
  EXPECT_EQ(english[2]["state"]["Aikotoba.str"], "はるのゆめ");
  for (std::size_t i = 0; i < japanese.size(); ++i) {
    for (json* dump : {&japanese[i], &english[i]}) {
      dump->erase("texts");
      dump->erase("language");
      // A reminder is told to the player in the language too; the share text stays as it is.
      (*dump)["services"].erase("notifications");
    }
    EXPECT_EQ(english[i].dump(1), japanese[i].dump(1)) << "dump " << i;
  }
}

TEST(LanguageRun, AnUnknownLanguageIsABadArgument) {
  const testing_support::CommandRun run =
      testing_support::runCommand(std::string(YAMI_RUN_EXE) + " --lang fr --script /dev/null");
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.out,
              testing::HasSubstr("--lang must be \"ja\" (Japanese) or \"en\" (English), got \"fr\""));
}

}  // namespace
