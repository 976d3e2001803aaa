// Music and sound-effect numbers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scenario/tables/sound_tables.h"

namespace {

// Checks that musicObject and soundEffectObject turn a number into a prefix and two digits, and
// give nullopt outside their ranges.
struct NumberCase {
  int number;
  std::optional<std::string> object;
};

// Numbers below 10 are padded, so 9 gives "BGM09" and 10 gives "BGM10"; 0, 45 and negative numbers
// give nothing.
TEST(SoundTables, MusicNumbers1To44) {
  const NumberCase cases[] = {
      {0, std::nullopt}, {1, "BGM01"},       {7, "BGM07"},       {9, "BGM09"},        {10, "BGM10"},
      {44, "BGM44"},     {45, std::nullopt}, {-1, std::nullopt}, {100, std::nullopt},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(scenario::musicObject(c.number), c.object) << c.number;
}

// The range ends at 22 here, and -22 must not be taken for 22.
TEST(SoundTables, SoundEffectNumbers1To22) {
  const NumberCase cases[] = {
      {0, std::nullopt}, {1, "SE01"},        {9, "SE09"},         {10, "SE10"},
      {22, "SE22"},      {23, std::nullopt}, {-22, std::nullopt},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(scenario::soundEffectObject(c.number), c.object) << c.number;
}

}  // namespace
