// Loading the scenario book: defaults for what is missing, errors that say where.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content_error.h"
#include "scenario/book_loader.h"

namespace {

using testing::HasSubstr;

// The first row fills every field and the second is a bare {}, so one parse shows both what is
// read and what is defaulted. The second sheet has no name and an empty list, and that is legal
// too.
TEST(BookLoader, ReadsEveryFieldAndDefaultsWhatIsMissing) {
  auto book = scenario::parseBook(R"({"sheets": [{"name": "Prologue", "list": [
      {"Index": 7, "MainText": "こんにちは", "Haikei1": "bg01", "Haikei2": "day1", "HFade1": "bg01S", "HFade2": "x",
       "Kyara1": 110, "Kyara2": -3, "KFade1": "a", "KFade2": "b", "BGM": 7, "BFade": "S", "SE": 22, "Voice": 3101,
       "ManageScene": "Jump3", "Sentaku1": "はい", "Sentaku2": "いいえ", "Else": "Shake"},
      {}]}, {"list": []}]})",
                                  "book1.json");
  // This has to stop the test on failure, because the lines below index into both sheets.
  ASSERT_EQ(book->sheets.size(), 2u);
  const auto& row = book->sheets[0].list[0];
  EXPECT_EQ(book->sheets[0].name, "Prologue");
  EXPECT_EQ(row.Index, 7);
  EXPECT_EQ(row.MainText, "こんにちは");
  EXPECT_EQ(row.Kyara1, 110);
  // A negative sprite number comes through unchanged; the loader checks that it is an integer, not
  // that such a sprite exists.
  EXPECT_EQ(row.Kyara2, -3);
  EXPECT_EQ(row.Voice, 3101);
  EXPECT_EQ(row.Else, "Shake");
  const auto& empty = book->sheets[0].list[1];
  EXPECT_EQ(empty.MainText, "");
  EXPECT_EQ(empty.BGM, 0);
  EXPECT_TRUE(book->sheets[1].list.empty());
}

// The json is a std::string because two cases are joined at run time: one holds the raw bytes ff
// fe, the other 60000 opening brackets.
struct BadBook {
  const char* what;
  std::string json;
  const char* message;
};

class BadBookFile : public testing::TestWithParam<BadBook> {};

// Another exception type fails the test even if its text fits. The message is matched as a
// substring, so a case may give only the part it is about. Sheets and rows count from 0, so "sheet
// 1 (MEK), row 1" is the second row of the second sheet.
TEST_P(BadBookFile, IsAContentErrorNamingSheetRowAndField) {
  EXPECT_THAT([&] { scenario::parseBook(GetParam().json, "book1.json"); },
              testing::ThrowsMessage<platform::ContentError>(HasSubstr(GetParam().message)));
}

// The numbers sit just outside what fits: 4294967296 is 2^32, one more than 32 bits can hold, and
// 1e999 is beyond a double. The deep nesting case expects an ordinary type error, so the parser
// must get through 60000 open lists without running out of stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBookFile,
    testing::Values(
        BadBook{"text for a number",
                R"({"sheets": [{"name": "P"}, {"name": "MEK", "list": [{}, {"Kyara1": "12a"}]}]})",
                R"(book1.json: sheet 1 (MEK), row 1, field "Kyara1": expected an integer, got "12a")"},
        BadBook{"fraction", R"({"sheets": [{"list": [{"BGM": 1.5}]}]})",
                R"(sheet 0, row 0, field "BGM": expected an integer, got 1.5)"},
        BadBook{"too large", R"({"sheets": [{"list": [{"SE": 4294967296}]}]})", "expected a 32-bit integer"},
        BadBook{"number for text", R"({"sheets": [{"list": [{"MainText": 3}]}]})",
                R"(field "MainText": expected text, got 3)"},
        BadBook{"bad utf8", std::string(R"({"sheets": [{"list": [{"MainText": ")") + "\xff\xfe" + R"("}]}]})",
                R"(sheet 0, row 0, field "MainText": )"},
        BadBook{"unknown field", R"({"sheets": [{"list": [{"Kyara": 3}]}]})",
                R"(unknown field "Kyara" (did you mean "Kyara1"?))"},
        BadBook{"no sheets", R"({"sheet": []})", "unknown key \"sheet\""},
        BadBook{"empty object", R"({})", "the book holds no \"sheets\" list"},
        BadBook{"syntax", R"({"sheets": [)", "book1.json: "},
        BadBook{"null", R"({"sheets": [{"list": [{"Else": null}]}]})",
                R"(field "Else": expected text, got null)"},
        BadBook{"number overflow", R"({"sheets": [{"list": [{"BGM": 1e999}]}]})",
                R"(sheet 0, row 0, field "BGM": number overflow parsing '1e999')"},
        BadBook{"deep nesting", R"({"sheets": [{"list": [{"MainText": )" + std::string(60000, '[') + "]}]}]}",
                R"(sheet 0, row 0, field "MainText": expected text, got a list)"}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Test names may not hold spaces, so "bad utf8" becomes bad_utf8.
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

}  // namespace
