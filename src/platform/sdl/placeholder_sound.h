// platform/sdl/placeholder_sound.h — what a sound without a file sounds like: a short looping phrase
// for music (its notes from the clip's name, so BGM01 and BGM02 differ), a click for an effect, a
// rising chirp for a voice.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio_source.h"

namespace platform::sdl::placeholder_sound {

inline constexpr int kRate = 44100;

// Mono 16-bit samples at kRate.
std::vector<std::int16_t> samples(SoundKind kind, std::string_view clip);
// The samples as a WAV file in memory, which SDL_mixer converts to the device's format on loading.
std::vector<std::uint8_t> wav(const std::vector<std::int16_t>& samples, int rate = kRate);

}  // namespace platform::sdl::placeholder_sound
