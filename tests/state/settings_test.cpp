// content/settings.json: what the content chooses, and errors that name the file and key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content_error.h"
#include "state/settings.h"
#include "support/temp_content.h"

namespace {

using testing::HasSubstr;

TEST(Settings, ReadsTheBundledSettings) {
  state::Settings settings = state::loadSettings(std::filesystem::path(YAMI_CONTENT_DIR) / "settings.json");
  EXPECT_EQ(settings.clearPassword, u"はるのゆめ");
  EXPECT_EQ(settings.startupScene, "Opening");
}

struct BadSettings {
  // Becomes the test's name, so it may hold only letters, digits and underscores and must be
  // unique in the list.
  const char* what;
  std::string json;
  const char* message;
};

class BadSettingsFile : public testing::TestWithParam<BadSettings> {};

TEST_P(BadSettingsFile, IsAContentErrorNamingFileAndKey) {
  testing_support::TempContent content;
  content.file("settings.json", GetParam().json);
  // ThrowsMessage calls what it is given, hence the lambda. The expected text joins the full path
  // and the message, so the path must stand directly before the place or field.
  EXPECT_THAT([&] { state::loadSettings(content.dir() / "settings.json"); },
              testing::ThrowsMessage<platform::ContentError>(
                  HasSubstr((content.dir() / "settings.json").string() + GetParam().message)));
}

// Columns count bytes, and "あ" takes three. In deep_nesting the first bracket is at column 51,
// inside two objects; the 63rd, at 51 + 62 = 113, opens level 65, one more than allowed. For a
// number the column is that of its last character: 1e999 fills columns 18 to 22.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsFile,
    testing::Values(
        BadSettings{"no_password", R"({"startupScene": "Title"})", R"(: field "clearPassword": is missing)"},
        BadSettings{"empty_password", R"({"clearPassword": ""})",
                    R"(: field "clearPassword": must not be empty)"},
        BadSettings{"number_overflow", R"({"startupScene": 1e999, "clearPassword": "あ"})",
                    ":1:22: number overflow parsing '1e999'"},
        BadSettings{"wrong_type", R"({"startupScene": 3, "clearPassword": "あ"})",
                    R"(: field "startupScene": expected a string, got 3)"},
        BadSettings{"deep_nesting",
                    R"({"clearPassword": "あ", "links": {"SakuyamiURL": )" + std::string(60000, '[') + "}}",
                    ":1:113: values nest more than 64 levels deep"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
