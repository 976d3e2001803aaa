// Content files as JSON: every fault names the file, line and column, and nesting has a limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content_error.h"
#include "platform/json_file.h"

namespace {

using testing::HasSubstr;

// Gives that many arrays inside one another, the innermost empty: 3 gives "[[[]]]". A negative
// count would turn into a huge size in the cast.
std::string nested(int levels) {
  return std::string(static_cast<std::size_t>(levels), '[') +
         std::string(static_cast<std::size_t>(levels), ']');
}

// `text` owns its characters because some cases are put together at run time from `nested`.
struct BadJson {
  const char* what;
  std::string text;
  const char* message;
};

class BadJsonText : public testing::TestWithParam<BadJson> {};

TEST_P(BadJsonText, IsAContentErrorNamingFileLineAndColumn) {
  EXPECT_THAT([&] { platform::parseJson(GetParam().text, "a.json"); },
              testing::ThrowsMessage<platform::ContentError>(HasSubstr(GetParam().message)));
}

// The column is that of the first bracket past the limit. In "too_deep" the object is level 1 and
// its brackets start at column 7, so 63 of them reach level 64 and the next stands at column 70.
// In the last case an array and an object take two levels and the brackets start at column 15, so
// the 63rd, at column 77, is too many; those inside the string do not count.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadJsonText,
    testing::Values(BadJson{"syntax", "{\"a\": 1,\n  }", "a.json:2:3: syntax error while parsing object key"},
                    BadJson{"number_overflow", "{\"a\":\n [1, -1e999]}",
                            "a.json:2:11: number overflow parsing '-1e999'"},
                    BadJson{"empty", "", "a.json:1:1: syntax error while parsing value"},
                    BadJson{"too_deep", "{\"a\": " + nested(60000) + "}",
                            "a.json:1:70: values nest more than 64 levels deep"},
                    BadJson{"too_deep_after_a_string", "[\"[[[\", {\"b\": " + nested(64) + "}]",
                            "a.json:1:77: values nest more than 64 levels deep"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(JsonFile, NestingUpToTheLimitIsRead) {
  EXPECT_TRUE(platform::parseJson(nested(platform::kMaxJsonNesting), "a.json").is_array());
}

TEST(JsonFile, AnExcerptQuotesShortValuesWholeAndCutsLongOnes) {
  EXPECT_EQ(platform::jsonExcerpt(nlohmann::json::parse(R"({"a": [1, "x"]})")), R"({"a": [1, "x"]})");
  nlohmann::json many = nlohmann::json::array();
  for (int i = 0; i < 100000; ++i) many.push_back(i);
  std::string excerpt = platform::jsonExcerpt(many);
  // Sizes are in bytes, and the ellipsis alone takes three in UTF-8.
  EXPECT_LT(excerpt.size(), 80u);
  EXPECT_TRUE(excerpt.ends_with(", …]")) << excerpt;
  std::string longText = platform::jsonExcerpt(std::string(100000, 'a'));
  EXPECT_LT(longText.size(), 80u);
  EXPECT_TRUE(longText.ends_with("a…\"")) << longText;
  // Cut between letters, never inside one.
  std::string japanese;
  // Each letter is three bytes, so the 60 bytes expected below are 20 whole letters.
  for (int i = 0; i < 100; ++i) japanese += "あ";
  EXPECT_EQ(platform::jsonExcerpt(japanese), "\"" + japanese.substr(0, 60) + "…\"");
}

}  // namespace
