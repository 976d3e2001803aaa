// platform/sdl/sound_format.h — the sample format the mixer plays, which a movie's sound is converted to.
#pragma once

#include <SDL.h>

namespace platform::sdl {

struct SoundFormat {
  int rate = 0;  // frames a second; 0: no sound is wanted
  int channels = 0;
  SDL_AudioFormat format = 0;

  bool valid() const { return rate > 0 && channels > 0 && format != 0; }
  // Bytes of one sample on every channel.
  int frameBytes() const { return channels * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8; }
};

}  // namespace platform::sdl
