// The diagnostic log: one line per event, whatever text from content a line quotes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/headless/recording_log.h"
#include "platform/utf.h"
#include "support/files.h"
#include "support/run_command.h"
#include "support/temp_content.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// Checks that control characters reach the log as visible escapes, so that one write stays one
// line. The parameterized cases send a text through RecordingLog and compare the single stored
// line, then escape that line again to show that nothing changes the second time. The last test
// takes the long way round: a web address in settings.json goes through the runner executable, and
// the log is read back from the JSON it dumps.
struct EscapeCase {
  const char* what;
  std::string line;
  std::string logged;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure, where it would otherwise print the struct's bytes.
void PrintTo(const EscapeCase& c, std::ostream* out) {
  *out << c.what;
}

class LogLine : public testing::TestWithParam<EscapeCase> {};

TEST_P(LogLine, ControlCharactersAreWrittenAsEscapes) {
  platform::headless::RecordingLog log;
  log.write(GetParam().line);
  EXPECT_THAT(log.lines(), testing::ElementsAre(GetParam().logged));
  // Written again, as a log that forwards its lines does, it stays the same.
  EXPECT_EQ(platform::escapeControlCharacters(GetParam().logged), GetParam().logged);
  // Whatever the line held, the log has valid UTF-8, which a dump can print.
  EXPECT_TRUE(platform::utf8ToUtf16(log.lines().front())) << log.lines().front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogLine,
    testing::Values(
        EscapeCase{"Plain", "opened https://example.jp/ in the browser",
                   "opened https://example.jp/ in the browser"},
        EscapeCase{"Japanese", "page: 夏祭りの夜", "page: 夏祭りの夜"},
        EscapeCase{"Newline", "refused \"a\nforged line\"", "refused \"a\\nforged line\""},
        EscapeCase{"ReturnAndTab", "a\r\tb", "a\\r\\tb"}, EscapeCase{"Escape", "a\x1b[2Jb", "a\\x1b[2Jb"},
        EscapeCase{"Nul", std::string("a\0b", 3), "a\\x00b"}, EscapeCase{"Delete", "a\x7f", "a\\x7f"},
        EscapeCase{"C1Controls",
                   "a\xc2\x85"
                   "b\xc2\x9b",
                   "a\\u0085b\\u009b"},
        EscapeCase{"LineSeparators",
                   "a\xe2\x80\xa8"
                   "b\xe2\x80\xa9",
                   "a\\u2028b\\u2029"},
        EscapeCase{"BackslashesStay", "C:\\n", "C:\\n"}, EscapeCase{"NotUtf8", "a\xff\xc2", "a\\xff\\xc2"},
        EscapeCase{"TruncatedSequence",
                   "\xe5\xa4"
                   "b",
                   "\\xe5\\xa4b"},
        EscapeCase{"Overlong", "\xc0\xaf", "\\xc0\\xaf"},
        EscapeCase{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        EscapeCase{"PastTheLastCodePoint", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        EscapeCase{"FourBytesStay", "\xf0\x9f\x8c\xb8", "\xf0\x9f\x8c\xb8"}),
    [](const auto& info) { return std::string(info.param.what); });

// A web address from the settings that the device refuses is quoted in the log: a newline in it must
// not start a line of its own.
TEST(LogLine, ARefusedAddressWithANewlineStaysOneLine) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": []})");
  json settings =
      json::parse(testing_support::readFile(std::filesystem::path(YAMI_CONTENT_DIR) / "settings.json"));
  settings["startupScene"] = "Start";
  // The string holds a real newline. dump() writes it as a JSON escape, and the game's parser
  // turns it back into a newline before the address is used.
  settings["links"]["SakuyamiURL"] = "javascript:void(0)\n2026-01-01 12:00:00.000 progress: saved";
  content.file("settings.json", settings.dump());
  content.file("script.txt", "frames 1\ncall BTN.SakuyamiURL\ndump\n");

  const testing_support::CommandRun run =
      testing_support::runCommand(std::string(YAMI_RUN_EXE) + " --content " + content.dir().string() +
                                      " --script " + (content.dir() / "script.txt").string(),
                                  testing_support::ErrorOutput::Dropped);
  ASSERT_EQ(run.status, 0) << run.out;

  // Standard output has to be the dump alone for this parse, which is why the run drops the error
  // output.
  json dump = json::parse(run.out);
  std::vector<std::string> refused;
  for (const auto& line : dump["log"]) {
    std::string text = line.get<std::string>();
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    if (text.find("refused") != std::string::npos) refused.push_back(text);
  }
  // Exactly one refusal is expected, with the newline as a backslash and an n, and the text after
  // it still on the same line.
  EXPECT_THAT(refused, testing::ElementsAre(testing::HasSubstr("void(0)\\n2026-01-01")));
}

// A long run's dumps each take the lines since the one before; the lines taken are kept only as a tail.
TEST(RecordingLog, KeepsTheLinesNotTakenAndABoundedTailOfThoseTaken) {
  platform::headless::RecordingLog log;
  constexpr std::size_t kPerDump = 7;
  for (int dump = 0; dump < 2000; ++dump) {
    std::vector<std::string> written;
    for (std::size_t k = 0; k < kPerDump; ++k) {
      written.push_back("page: route 0, row " + std::to_string(dump) + "." + std::to_string(k));
      log.write(written.back());
    }
    ASSERT_LE(log.lines().size(), 2 * platform::headless::RecordingLog::kTakenKept + kPerDump);
    ASSERT_TRUE(std::equal(written.begin(), written.end(), log.lines().end() - kPerDump));
    ASSERT_EQ(log.takeNew(), written);
  }
  EXPECT_GE(log.lines().size(), platform::headless::RecordingLog::kTakenKept);
  EXPECT_EQ(log.lines().back(), "page: route 0, row 1999.6");
  EXPECT_TRUE(log.takeNew().empty());
}

// A byte that is not UTF-8 in the preferences file is quoted by the line that says the file is damaged;
// the dump that prints the line must not end the run.
TEST(LogLine, ABadByteInThePreferencesIsEscapedInTheDump) {
  testing_support::TempDir dir;
  const std::filesystem::path preferences = dir.path() / "preferences.json";
  testing_support::writeFile(preferences, "{\"textSpeed\":\"\xff\"}");
  testing_support::writeFile(dir.path() / "script.txt", "frames 1\ndump\n");

  const testing_support::CommandRun run =
      testing_support::runCommand(std::string(YAMI_RUN_EXE) + " --preferences " + preferences.string() +
                                      " --script " + (dir.path() / "script.txt").string(),
                                  testing_support::ErrorOutput::Dropped);
  ASSERT_EQ(run.status, 0) << run.out;
  const auto lines = json::parse(run.out)["log"].get<std::vector<std::string>>();
  EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("\\xff")));
}

}  // namespace
