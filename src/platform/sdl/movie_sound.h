// platform/sdl/movie_sound.h — where movies' sound enters SDL_mixer: a queue of samples per playing movie,
// mixed in by the mixer's music hook.
//
// The hook rather than a channel of its own: the game plays every clip, music included, as chunks on
// channels, so the mixer's music slot is free; the hook asks for exactly what the device is about to
// play, so a movie's sound is streamed as it is decoded instead of being loaded whole; and SdlAudio's
// channel bookkeeping stays untouched. The hook runs on SDL's audio thread, so the queues are behind a
// mutex; everything else happens on the game's thread.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "platform/sdl/sound_format.h"

namespace platform::sdl {

class MovieSound {
 public:
  // Hooks into the mixer, which must be open; `format` is what it plays (Mix_QuerySpec).
  explicit MovieSound(SoundFormat format);
  ~MovieSound();
  MovieSound(const MovieSound&) = delete;
  MovieSound& operator=(const MovieSound&) = delete;

  const SoundFormat& format() const { return format_; }

  // A queue for one movie's sound; closed when the movie stops.
  int openTrack();
  void closeTrack(int track);
  void queue(int track, const std::vector<std::uint8_t>& samples);
  // Forgets what is queued and not yet played, as when the movie starts over.
  void clear(int track);
  // Seconds of sound queued and not yet played.
  double queued(int track) const;
  // Drops the oldest queued sound beyond `seconds`, so that a track fed faster than the device plays
  // stays in step with the picture.
  void trimTo(int track, double seconds);

  std::size_t trackCount() const;
  // Bytes the mixer has taken from every track so far.
  std::uint64_t playedBytes() const;

 private:
  struct Track {
    std::vector<std::uint8_t> samples;
    std::size_t played = 0;  // bytes of `samples` already handed to the mixer
  };

  static void mix(void* self, Uint8* stream, int length);
  std::size_t frameAligned(double seconds) const;

  SoundFormat format_;
  Uint8 silence_ = 0;
  mutable std::mutex mutex_;
  std::map<int, Track> tracks_;
  int nextTrack_ = 1;
  std::uint64_t playedBytes_ = 0;
};

}  // namespace platform::sdl
