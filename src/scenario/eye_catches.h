// scenario/eye_catches.h — the eye-catch pictures of each heroine route and the sprite pair that
// appears in the middle of the longer eye-catches.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/word_table.h"
#include "state/route_numbers.h"

namespace scenario {

struct RouteEyeCatch {
  std::string_view eyeCatch;
  std::string_view trueEyeCatch;
  std::string_view spriteGroup;
  std::string_view spritePose;
};

// By route number 1 to 5; the other routes have none of these.
inline constexpr std::array<RouteEyeCatch, 6> kRouteEyeCatches = {{
    {},
    {"ICatchMTR", "ICatchMTRT", "Matsuri2", "Matsuri21"},
    {"ICatchMHM", "ICatchMHMT", "Mihomi2", "Mihomi21"},
    {"ICatchMEK", "ICatchMEKT", "Moeko2_2", "Moeko21"},
    {"ICatchAYM", "ICatchAYMT", "Ayume2", "Ayume21"},
    {"ICatchNNN", "ICatchNNNT", "Nenene2", "Nenene21"},
}};

enum class EyeCatchPicture { None, Route, TrueRoute };

struct EyeCatchWord {
  std::string_view word;
  bool startFade;
  EyeCatchPicture picture;
};

// Outside the prologue. Every eye-catch word also hides the text window.
inline constexpr std::array<EyeCatchWord, 15> kEyeCatchWords = {{
    {"ICatch01", true, EyeCatchPicture::Route},
    {"ICatch02", true, EyeCatchPicture::Route},
    {"ICatch03", true, EyeCatchPicture::None},
    {"ICatch03_2", false, EyeCatchPicture::None},
    {"ICatch03_3", false, EyeCatchPicture::None},
    {"ICatch04", true, EyeCatchPicture::Route},
    {"ICatch05", true, EyeCatchPicture::Route},
    {"ICatch06", true, EyeCatchPicture::None},
    {"ICatch06_2", false, EyeCatchPicture::None},
    {"ICatch06_3", false, EyeCatchPicture::None},
    {"ICatch07", true, EyeCatchPicture::Route},
    {"ICatch08", true, EyeCatchPicture::Route},
    {"ICatch09", true, EyeCatchPicture::None},
    {"ICatch09_2", false, EyeCatchPicture::None},
    {"ICatch09_3", false, EyeCatchPicture::None},
}};

static_assert(platform::wordsAreUnique(kEyeCatchWords));

inline constexpr EyeCatchWord kTrueEyeCatchWord = {"ICatchT01", true, EyeCatchPicture::TrueRoute};

// In the prologue only these count, and they add nothing to hiding the text window.
inline constexpr std::array<std::string_view, 4> kPrologueEyeCatchWords = {"ICatch01", "ICatch01_2",
                                                                           "ICatch01_3", "ICatch01_4"};

// Whether `word` in ManageScene starts an eye-catch in route `route`.
inline bool isEyeCatchWord(int route, std::string_view word) {
  if (route == state::kPrologue)
    return std::find(kPrologueEyeCatchWords.begin(), kPrologueEyeCatchWords.end(), word) !=
           kPrologueEyeCatchWords.end();
  return word == kTrueEyeCatchWord.word || platform::indexOf(kEyeCatchWords, word).has_value();
}

// How an eye-catch runs its course in the frame driver.
enum class EyeCatchSequence {
  Short,        // 3 s, then one row on
  Plain,        // 5 s, the fade-out for 3 s, then one row on
  WithSprite4,  // 5 s, the sprite pair for 4 s, the fade-out for 3 s, then one row on
  WithSprite5,  // 5 s, the sprite pair for 5 s, the fade-out for 3 s, then one row on
};

struct EyeCatchTiming {
  std::string_view word;
  EyeCatchSequence sequence;
};

// Outside the prologue; any other word takes the plain sequence.
inline constexpr std::array<EyeCatchTiming, 10> kEyeCatchTimings = {{
    {"ICatch02", EyeCatchSequence::WithSprite4},
    {"ICatch05", EyeCatchSequence::WithSprite5},
    {"ICatchT01", EyeCatchSequence::WithSprite5},
    {"ICatch08", EyeCatchSequence::WithSprite5},
    {"ICatch03", EyeCatchSequence::Short},
    {"ICatch03_2", EyeCatchSequence::Short},
    {"ICatch06", EyeCatchSequence::Short},
    {"ICatch06_2", EyeCatchSequence::Short},
    {"ICatch09", EyeCatchSequence::Short},
    {"ICatch09_2", EyeCatchSequence::Short},
}};

static_assert(platform::wordsAreUnique(kEyeCatchTimings));

}  // namespace scenario
