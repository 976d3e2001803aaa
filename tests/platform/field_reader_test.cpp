// A component's settings: numbers outside what the field can hold are errors, not wrapped values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content_error.h"
#include "platform/field_reader.h"

namespace {

using testing::HasSubstr;

// The `what` text becomes the end of the test's name, so it must be unique and made of letters,
// digits and underscores. `message` need only be a part of the error text.
struct BadNumber {
  const char* what;
  const char* json;
  const char* message;
};

class BadNumberField : public testing::TestWithParam<BadNumber> {};

// The JSON in each case holds one field, yet all four reads run in order. A case for a later field
// therefore also needs the earlier reads to pass over absent fields without throwing.
TEST_P(BadNumberField, IsAContentErrorNamingTheField) {
  auto object = nlohmann::json::parse(GetParam().json);
  platform::SceneReferences references;
  platform::FieldReader reader(object, "S.json: objects[0]", "A", references);
  auto readAll = [&] {
    int whole = 0;
    float number = 0;
    platform::Vec2 pair;
    reader.read("whole", whole);
    reader.read("number", number);
    reader.read("pair", pair);
    reader.readNonNegative("duration", number);
  };
  EXPECT_THAT(readAll, testing::ThrowsMessage<platform::ContentError>(HasSubstr(GetParam().message)));
}

// 2147483648 is one above the largest int. 18446744073709551615 is the largest unsigned 64-bit
// value, and taken as signed it would turn into -1, which fits an int. 1e300 and -1e39 are finite
// doubles beyond a float's range of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadNumberField,
    testing::Values(
        BadNumber{"above_int", R"({"whole": 2147483648})",
                  R"(S.json: objects[0]: field "whole": expected a 32-bit integer, got 2147483648)"},
        BadNumber{"below_int", R"({"whole": -2147483649})", "expected a 32-bit integer, got -2147483649"},
        BadNumber{"above_int64", R"({"whole": 18446744073709551615})", "expected a 32-bit integer"},
        BadNumber{"above_float", R"({"number": 1e300})", R"(field "number": expected a number, got 1e+300)"},
        BadNumber{"pair_above_float", R"({"pair": [0, -1e39]})", R"(field "pair": expected [x, y])"},
        BadNumber{"negative", R"({"duration": -0.25})",
                  R"(field "duration": must not be negative, got -0.25)"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FieldReader, TheLimitsThemselvesAreRead) {
  auto object = nlohmann::json::parse(R"({"low": -2147483648, "high": 2147483647, "zero": 0})");
  platform::SceneReferences references;
  platform::FieldReader reader(object, "S.json", "A", references);
  int low = 0, high = 0;
  // Starts away from 0 so that the check below proves the read wrote to it.
  float zero = 1;
  reader.read("low", low);
  reader.read("high", high);
  reader.readNonNegative("zero", zero);
  EXPECT_EQ(low, -2147483648);
  EXPECT_EQ(high, 2147483647);
  EXPECT_EQ(zero, 0);
}

// The message quotes the wrong value, so an array of 100000 numbers would make it huge if it were
// not cut.
TEST(FieldReader, AWrongValueIsQuotedShort) {
  nlohmann::json object = {{"flag", nlohmann::json::array()}};
  for (int i = 0; i < 100000; ++i) object["flag"].push_back(i);
  platform::SceneReferences references;
  platform::FieldReader reader(object, "S.json", "A", references);
  bool flag = false;
  try {
    reader.read("flag", flag);
    FAIL() << "expected a content error";
  } catch (const platform::ContentError& e) {
    EXPECT_LT(std::string(e.what()).size(), 150u) << e.what();
  }
}

}  // namespace
