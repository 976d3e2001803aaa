// scenario/tables/sound_tables.h — music and sound-effect numbers of a row: n switches on the prefix
// followed by n in two digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace scenario {

struct NumberedObjects {
  std::string_view prefix;
  int count;  // numbers 1 … count
};

inline constexpr NumberedObjects kMusic = {"BGM", 44};
inline constexpr NumberedObjects kSoundEffects = {"SE", 22};

inline std::optional<std::string> numberedObject(const NumberedObjects& objects, int number) {
  if (number < 1 || number > objects.count) return std::nullopt;
  std::string name(objects.prefix);
  name += static_cast<char>('0' + number / 10);
  name += static_cast<char>('0' + number % 10);
  return name;
}

inline std::optional<std::string> musicObject(int bgm) {
  return numberedObject(kMusic, bgm);
}
inline std::optional<std::string> soundEffectObject(int se) {
  return numberedObject(kSoundEffects, se);
}

}  // namespace scenario
