// reading/preferences.h — what the player has set for reading: text speed, the pace of skip and
// auto-reading, the volume of each kind of sound, full screen, the quick menu, the text size, reduced
// motion, high contrast and the language. Kept in a file of its own,
// never in the progress store, so that they neither change nor are changed by the story's progress.
#pragma once

#include <array>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/language.h"
#include "reading/reading_pace.h"

namespace reading {

enum class TextSpeed { Slow, Normal, Fast, Instant };

inline constexpr std::array<int, 3> kTextSizes = {100, 125, 150};

struct Preferences {
  TextSpeed textSpeed = TextSpeed::Normal;
  ReadingPace pace;
  int musicVolume = 100;  // 0 to 100, of the sound as authored
  int voiceVolume = 100;
  int effectVolume = 100;
  bool fullScreen = false;
  bool quickMenu = true;  // the row of buttons on the story pages' text box
  // The page's text read aloud as it is shown, and a button's label as it takes the focus (V).
  bool selfVoicing = false;
  // A page's own voice line plays instead of the reading, unless both are asked for.
  bool speechWithVoice = false;
  // Reading for every eye: the story text, choices and panels at a larger size (per cent of their own,
  // one of kTextSizes), no shaking and softened flashes, and the high-contrast look.
  int textSize = 100;
  bool reducedMotion = false;
  bool highContrast = false;
  bool reducedMotionOffered = false;  // the system asked for reduced motion and the player answered
  // The language of the program's own texts (and, where the story has a translation, of the story).
  platform::Language language = platform::Language::Japanese;
  bool languageOffered = false;  // the browser's language is not Japanese, and the player answered
  // The player's own keys on the page: action → key, by the names scripts give keys; only those that
  // differ from the default table.
  std::map<std::string, std::string> keys;
};

// How long a letter of the reveal takes, as a share of its authored time; 0: the text is shown whole.
float letterTimeScale(TextSpeed speed);
std::string_view textSpeedName(TextSpeed speed);  // "slow", "normal", "fast", "instant"
std::optional<TextSpeed> textSpeedNamed(std::string_view name);

// The file's form, which is also the dump's.
nlohmann::json toJson(const Preferences& preferences);
// Throws std::invalid_argument naming the first value that is not one the game writes. Keys the file
// lacks keep their defaults, so that a file written before a preference existed still reads. A player's
// key that is not a name is only left out, told in `problems`: one bad key costs no other preference.
Preferences fromJson(const nlohmann::json& value, std::vector<std::string>* problems = nullptr);

}  // namespace reading
