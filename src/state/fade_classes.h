// state/fade_classes.h — the flag-carrying fade controller classes, each named after the picture it
// fades, and the rule each one follows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/word_table.h"

namespace state {

// Picture: fades in once and then leaves the tint alone. Sprite: starts transparent and keeps writing.
enum class FadeRule { Picture, Sprite };

// A class is known by its position in kFadeClasses: callers look the name up once and then use
// that index for this entry and for its pair in FadeFlags.
struct FadeClass {
  std::string_view name;
  FadeRule rule;
};

// The index of a class in kFadeClasses.
enum class FadeClassId : std::uint8_t {};

// The position of an entry is its FadeClassId, from HFade01 at 0 through Sora2Fade at 42 and
// CG7Fade at 72 to YukimaruFade1 at 87. FadeFlags sizes its array from this table and reports set
// flags in this order, so moving an entry changes both its id and its place in that report. Adding
// one means raising the 88 and the matching count in the asserts below.
inline constexpr std::array<FadeClass, 88> kFadeClasses = {{
    // Backgrounds Haikei01 … Haikei29, then the variants with a suffix.
    {"HFade01", FadeRule::Picture},
    {"HFade02", FadeRule::Picture},
    {"HFade03", FadeRule::Picture},
    {"HFade04", FadeRule::Picture},
    {"HFade05", FadeRule::Picture},
    {"HFade06", FadeRule::Picture},
    {"HFade07", FadeRule::Picture},
    {"HFade08", FadeRule::Picture},
    {"HFade09", FadeRule::Picture},
    {"HFade10", FadeRule::Picture},
    {"HFade11", FadeRule::Picture},
    {"HFade12", FadeRule::Picture},
    {"HFade13", FadeRule::Picture},
    {"HFade14", FadeRule::Picture},
    {"HFade15", FadeRule::Picture},
    {"HFade16", FadeRule::Picture},
    {"HFade17", FadeRule::Picture},
    {"HFade18", FadeRule::Picture},
    {"HFade19", FadeRule::Picture},
    {"HFade20", FadeRule::Picture},
    {"HFade21", FadeRule::Picture},
    {"HFade22", FadeRule::Picture},
    {"HFade23", FadeRule::Picture},
    {"HFade24", FadeRule::Picture},
    {"HFade25", FadeRule::Picture},
    {"HFade26", FadeRule::Picture},
    {"HFade27", FadeRule::Picture},
    {"HFade28", FadeRule::Picture},
    {"HFade29", FadeRule::Picture},
    {"HFade03_2", FadeRule::Picture},
    {"HFade06_2", FadeRule::Picture},
    {"HFade09_2", FadeRule::Picture},
    {"HFade09_3", FadeRule::Picture},
    {"HFade11_2", FadeRule::Picture},
    {"HFade11_3", FadeRule::Picture},
    {"HFade12_2", FadeRule::Picture},
    {"HFade14_2", FadeRule::Picture},
    {"HFade17_2", FadeRule::Picture},
    {"HFade26_2", FadeRule::Picture},
    {"HFade27_2", FadeRule::Picture},
    {"HFade28_2", FadeRule::Picture},
    {"HFadebg", FadeRule::Picture},
    {"Sora2Fade", FadeRule::Picture},
    // Overlays f1 … f10, ic1 … ic5, the colour covers and the blood overlays.
    {"HFadef1", FadeRule::Picture},
    {"HFadef2", FadeRule::Picture},
    {"HFadef3", FadeRule::Picture},
    {"HFadef4", FadeRule::Picture},
    {"HFadef5", FadeRule::Picture},
    {"HFadef6", FadeRule::Picture},
    {"HFadef7", FadeRule::Picture},
    {"HFadef8", FadeRule::Picture},
    {"HFadef9", FadeRule::Picture},
    {"HFadef10", FadeRule::Picture},
    {"HFadeic1", FadeRule::Picture},
    {"HFadeic2", FadeRule::Picture},
    {"HFadeic3", FadeRule::Picture},
    {"HFadeic4", FadeRule::Picture},
    {"HFadeic5", FadeRule::Picture},
    {"HFadekuro", FadeRule::Picture},
    {"HFadesiro", FadeRule::Picture},
    {"HFadeaka", FadeRule::Picture},
    {"HFadeiBlood1", FadeRule::Picture},
    {"HFadeiBlood2", FadeRule::Picture},
    {"HFadeiBlood3", FadeRule::Picture},
    // Closing pictures Prologue01 … Prologue04 and the day titles Day1 … Day4.
    {"OwariFade1", FadeRule::Picture},
    {"OwariFade2", FadeRule::Picture},
    {"OwariFade3", FadeRule::Picture},
    {"OwariFade4", FadeRule::Picture},
    {"HFadeday1", FadeRule::Picture},
    {"HFadeday2", FadeRule::Picture},
    {"HFadeday3", FadeRule::Picture},
    {"HFadeday4", FadeRule::Picture},
    // Event pictures 07 and 07_2, then the character sprite groups.
    {"CG7Fade", FadeRule::Sprite},
    {"CG7_2Fade", FadeRule::Sprite},
    {"MatsuriFade1", FadeRule::Sprite},
    {"MatsuriFade2", FadeRule::Sprite},
    {"MihomiFade1", FadeRule::Sprite},
    {"MihomiFade2", FadeRule::Sprite},
    {"MoekoFade1", FadeRule::Sprite},
    {"MoekoFade2", FadeRule::Sprite},
    {"MoekoFade3", FadeRule::Sprite},
    {"AyumeFade1", FadeRule::Sprite},
    {"AyumeFade2", FadeRule::Sprite},
    {"NeneneFade1", FadeRule::Sprite},
    {"NeneneFade2", FadeRule::Sprite},
    {"MisatoFade1", FadeRule::Sprite},
    {"MasterFade1", FadeRule::Sprite},
    {"YukimaruFade1", FadeRule::Sprite},
}};

// Turns a name into its table index, so "CG7Fade" gives 72, and gives nullopt for a name the table
// lacks. Being constexpr, it can also fix an id at compile time.
constexpr std::optional<FadeClassId> fadeClassId(std::string_view name) {
  const std::optional<std::size_t> i = platform::indexOf(kFadeClasses, name, &FadeClass::name);
  // The test asks whether an index was found, not whether it is nonzero: HFade01 sits at index 0
  // and still gets an id.
  return i ? std::optional(static_cast<FadeClassId>(*i)) : std::nullopt;
}

// The id must be below kFadeClasses.size(), as those from fadeClassId are; the subscript does no
// range check, and the enum's byte can also hold 88 to 255. The reference points into the constant
// table, so it stays valid for the whole program.
constexpr const FadeClass& fadeClass(FadeClassId id) {
  return kFadeClasses[static_cast<std::size_t>(id)];
}

namespace detail {
constexpr std::size_t countRule(FadeRule rule) {
  std::size_t n = 0;
  for (const auto& c : kFadeClasses) n += c.rule == rule ? 1 : 0;
  return n;
}
}  // namespace detail

// 43 backgrounds, 21 overlays and 8 closing pictures and day titles.
static_assert(detail::countRule(FadeRule::Picture) == 72);
// Two event pictures and 14 character groups; with the 72 above they make up the 88 entries.
static_assert(detail::countRule(FadeRule::Sprite) == 16);
// With a repeated name, a lookup could return just one of the two indices, and the other entry's
// flags could not be reached by name.
static_assert(platform::wordsAreUnique(kFadeClasses, &FadeClass::name), "a class name looks up one class");
// The id is one byte, 0 to 255. In a longer table the cast in fadeClassId would wrap: index 256
// would become 0 and share the flags of HFade01.
static_assert(kFadeClasses.size() <= 256, "FadeClassId holds every index");

}  // namespace state
