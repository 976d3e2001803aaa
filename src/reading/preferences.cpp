/*
 * Turns the preferences into JSON and back, and holds the words and time factors of the text
 * speeds. Reading starts from a default Preferences and replaces its values one at a time; small
 * helpers check type and range and take the current value as their fallback. The first bad value
 * throws, so no half-read result is returned, except that a bad key binding is only reported.
 * Writing leaves out several settings while they stand at their defaults, so both directions must
 * go by the same defaults.
 */
#include "reading/preferences.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/word_table.h"

namespace reading {
namespace {

using nlohmann::json;

// One table serves both directions, so a word written by textSpeedName is the one textSpeedNamed
// finds again. A new speed needs its row here, or it would be written as "normal".
constexpr std::array<platform::WordEntry<TextSpeed>, 4> kSpeeds = {{
    {"slow", TextSpeed::Slow},
    {"normal", TextSpeed::Normal},
    {"fast", TextSpeed::Fast},
    {"instant", TextSpeed::Instant},
}};

// Far beyond any wait a player would choose; a bound keeps a hand-edited file from stopping auto-reading.
constexpr double kLongestDelaySeconds = 60;
// Skip is for going fast: a page a second is as slow as it may be set.
constexpr double kLongestSkipPageSeconds = 1;

// Null means that the key is absent, which is no error. A key present with JSON null still gives a
// pointer, so it is treated as a wrong value and not as a missing one. The pointer leads into
// `object` and lasts no longer than it.
const json* member(const json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

[[noreturn]] void refuse(const std::string& what) {
  throw std::invalid_argument(what);
}

int volume(const json& object, const char* key, int fallback) {
  const json* v = member(object, key);
  if (v == nullptr) return fallback;
  // Compared as long long, so that a large number is not cut to int first: 4294967346 would become
  // 50 and pass. A number written as 50.0 is not an integer to the JSON library and is refused.
  if (!v->is_number_integer() || v->get<long long>() < 0 || v->get<long long>() > 100)
    refuse(std::string("\"") + key + "\" must be a whole number from 0 to 100");
  return v->get<int>();
}

double seconds(const json& object, const char* key, double fallback, double longest) {
  const json* v = member(object, key);
  if (v == nullptr) return fallback;
  // NaN is neither below 0 nor above the limit, so the comparisons alone would let it through; the
  // finite test stops it.
  if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < 0 ||
      v->get<double>() > longest)
    refuse(std::string("\"") + key + "\" must be seconds from 0 to " +
           std::to_string(static_cast<int>(longest)));
  return v->get<double>();
}

bool flag(const json& object, const char* key, bool fallback) {
  const json* v = member(object, key);
  if (v == nullptr) return fallback;
  if (!v->is_boolean()) refuse(std::string("\"") + key + "\" must be true or false");
  return v->get<bool>();
}

}  // namespace

// A letter authored at 0.05 s takes 0.1 s at Slow and 0.02 s at Fast.
float letterTimeScale(TextSpeed speed) {
  switch (speed) {
    case TextSpeed::Slow:
      return 2.0f;
    case TextSpeed::Normal:
      return 1.0f;
    case TextSpeed::Fast:
      return 0.4f;
    case TextSpeed::Instant:
      return 0.0f;
  }
  return 1.0f;
}

std::string_view textSpeedName(TextSpeed speed) {
  for (const auto& entry : kSpeeds)
    if (entry.value == speed) return entry.word;
  return "normal";
}

std::optional<TextSpeed> textSpeedNamed(std::string_view name) {
  auto entry = platform::lookup(kSpeeds, name);
  return entry ? std::optional(entry->value) : std::nullopt;
}

json toJson(const Preferences& p) {
  json out = {{"textSpeed", textSpeedName(p.textSpeed)},
              {"autoDelaySeconds", p.pace.autoDelaySeconds},
              {"skipPageSeconds", p.pace.skipPageSeconds},
              {"skipUnread", p.pace.skipUnread},
              {"musicVolume", p.musicVolume},
              {"voiceVolume", p.voiceVolume},
              {"effectVolume", p.effectVolume},
              {"fullScreen", p.fullScreen}};
  // Only once the player has changed a key or switched the reading aloud on, so that the file and the dump of
  // one who has not stay as they were.
  if (!p.keys.empty()) out["keys"] = p.keys;
  // Each test from here on repeats a default of Preferences and has to change with it. Were the
  // default size made 125 and the test left at 100, a player's choice of 100 would be left out
  // here and come back as 125.
  if (!p.quickMenu) out["quickMenu"] = false;
  if (p.selfVoicing) out["selfVoicing"] = true;
  if (p.speechWithVoice) out["speechWithVoice"] = true;
  if (p.textSize != 100) out["textSize"] = p.textSize;
  if (p.reducedMotion) out["reducedMotion"] = true;
  if (p.highContrast) out["highContrast"] = true;
  if (p.reducedMotionOffered) out["reducedMotionOffered"] = true;
  if (p.language != platform::Language::Japanese) out["language"] = platform::languageCode(p.language);
  if (p.languageOffered) out["languageOffered"] = true;
  return out;
}

// Values are checked in the order of this code, not of the file, and unknown keys are passed over
// in silence. `keys` comes last, so nothing is added to `problems` when an earlier value throws.
Preferences fromJson(const json& value, std::vector<std::string>* problems) {
  if (!value.is_object()) refuse("the preferences must be one JSON object");
  Preferences p;
  if (const json* speed = member(value, "textSpeed")) {
    // Asking another JSON type for a string would throw the library's own exception; testing first
    // leads to the message below and to std::invalid_argument.
    auto named = speed->is_string() ? textSpeedNamed(speed->get<std::string>()) : std::nullopt;
    if (!named) refuse("\"textSpeed\" must be \"slow\", \"normal\", \"fast\" or \"instant\"");
    p.textSpeed = *named;
  }
  p.pace.autoDelaySeconds = seconds(value, "autoDelaySeconds", p.pace.autoDelaySeconds, kLongestDelaySeconds);
  p.pace.skipPageSeconds = seconds(value, "skipPageSeconds", p.pace.skipPageSeconds, kLongestSkipPageSeconds);
  p.pace.skipUnread = flag(value, "skipUnread", p.pace.skipUnread);
  p.musicVolume = volume(value, "musicVolume", p.musicVolume);
  p.voiceVolume = volume(value, "voiceVolume", p.voiceVolume);
  p.effectVolume = volume(value, "effectVolume", p.effectVolume);
  p.fullScreen = flag(value, "fullScreen", p.fullScreen);
  p.quickMenu = flag(value, "quickMenu", p.quickMenu);
  p.selfVoicing = flag(value, "selfVoicing", p.selfVoicing);
  p.speechWithVoice = flag(value, "speechWithVoice", p.speechWithVoice);
  if (const json* size = member(value, "textSize")) {
    const bool offered = size->is_number_integer() && std::find(kTextSizes.begin(), kTextSizes.end(),
                                                                size->get<long long>()) != kTextSizes.end();
    if (!offered) refuse("\"textSize\" must be 100, 125 or 150");
    p.textSize = size->get<int>();
  }
  p.reducedMotion = flag(value, "reducedMotion", p.reducedMotion);
  p.highContrast = flag(value, "highContrast", p.highContrast);
  p.reducedMotionOffered = flag(value, "reducedMotionOffered", p.reducedMotionOffered);
  if (const json* language = member(value, "language")) {
    auto named =
        language->is_string() ? platform::languageFromCode(language->get<std::string>()) : std::nullopt;
    if (!named) refuse("\"language\" must be \"ja\" or \"en\"");
    p.language = *named;
  }
  p.languageOffered = flag(value, "languageOffered", p.languageOffered);
  if (const json* keys = member(value, "keys")) {
    auto tell = [&](const std::string& problem) {
      if (problems != nullptr) problems->push_back(problem);
    };
    if (!keys->is_object())
      tell("\"keys\" must be an object of actions and keys; all keys are left at their defaults");
    else
      for (const auto& [action, key] : keys->items()) {
        // Only the type is looked at here: any string is kept, whether or not a key has that name.
        // PreferencesFile::load() hands the result on to inputMapWith with the same list of
        // problems.
        if (key.is_string())
          p.keys[action] = key.get<std::string>();
        else
          tell("the key of \"" + action + "\" must be a key's name; it is left at its default");
      }
  }
  return p;
}

}  // namespace reading
