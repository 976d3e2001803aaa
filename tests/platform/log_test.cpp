// The diagnostic log: one line per event, whatever text from content a line quotes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/headless/recording_log.h"
#include "platform/utf.h"
#include "support/files.h"
#include "support/run_command.h"
#include "support/temp_content.h"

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
  // ElementsAre with one matcher also fixes the count: a newline that split the text into two
  // entries would fail here.
  EXPECT_THAT(log.lines(), testing::ElementsAre(GetParam().logged));
  // Written again, as a log that forwards its lines does, it stays the same.
  EXPECT_EQ(platform::escapeControlCharacters(GetParam().logged), GetParam().logged);
}

// The Nul case gives its length, 3, because a string built from the bare literal would end at the
// zero byte. The C1 and separator cases are split into two literals because a hex escape takes in
// every hex digit that follows, and the letter b is one.
INSTANTIATE_TEST_SUITE_P(Cases, LogLine,
                         testing::Values(EscapeCase{"Plain", "opened https://example.jp/ in the browser",
                                                    "opened https://example.jp/ in the browser"},
                                         EscapeCase{"Japanese", "page: 夏祭りの夜", "page: 夏祭りの夜"},
                                         EscapeCase{"Newline", "refused \"a\nforged line\"",
                                                    "refused \"a\\nforged line\""},
                                         EscapeCase{"ReturnAndTab", "a\r\tb", "a\\r\\tb"},
                                         EscapeCase{"Escape", "a\x1b[2Jb", "a\\x1b[2Jb"},
                                         EscapeCase{"Nul", std::string("a\0b", 3), "a\\x00b"},
                                         EscapeCase{"Delete", "a\x7f", "a\\x7f"},
                                         EscapeCase{"C1Controls",
                                                    "a\xc2\x85"
                                                    "b\xc2\x9b",
                                                    "a\\u0085b\\u009b"},
                                         EscapeCase{"LineSeparators",
                                                    "a\xe2\x80\xa8"
                                                    "b\xe2\x80\xa9",
                                                    "a\\u2028b\\u2029"},
                                         EscapeCase{"BackslashesStay", "C:\\n", "C:\\n"},
                                         EscapeCase{"NotUtf8Stays", "a\xff\xc2", "a\xff\xc2"}),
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

}  // namespace
