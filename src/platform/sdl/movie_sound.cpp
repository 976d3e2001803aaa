/*
 * Keeps a queue of sample bytes per movie and mixes them all into SDL_mixer's output from its
 * music hook. The feeding side appends, trims and clears, while mix() on the audio thread moves
 * each track's played offset forward; mutex_ guards both sides. Bytes before that offset are spent
 * and stay in memory until the next queue() or clear().
 */
#include "platform/sdl/movie_sound.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::sdl {

MovieSound::MovieSound(SoundFormat format) : format_(format), silence_(format.format == AUDIO_U8 ? 0x80 : 0) {
  Mix_HookMusic(&MovieSound::mix, this);
}

MovieSound::~MovieSound() {
  // Takes the mixer's lock: once it returns, the hook is not running and never will again.
  Mix_HookMusic(nullptr, nullptr);
}

void MovieSound::mix(void* self, Uint8* stream, int length) {
  auto& sound = *static_cast<MovieSound*>(self);
  // Tracks are added onto this silence, so a track that runs short leaves a quiet tail and not
  // stale bytes.
  std::memset(stream, sound.silence_, static_cast<std::size_t>(length));
  std::lock_guard lock(sound.mutex_);
  for (auto& [id, track] : sound.tracks_) {
    std::size_t left = track.samples.size() - track.played;
    auto taken = std::min(left, static_cast<std::size_t>(length));
    if (taken == 0) continue;
    // Adds with clipping, so several movies can sound at once.
    SDL_MixAudioFormat(stream, track.samples.data() + track.played, sound.format_.format,
                       static_cast<Uint32>(taken), SDL_MIX_MAXVOLUME);
    track.played += taken;
    sound.playedBytes_ += taken;
  }
}

std::size_t MovieSound::frameAligned(double seconds) const {
  // Whole frames only, so a cut never splits a frame's channels: 0.25 s at 44100 Hz with 4-byte
  // frames gives 11025 frames, 44100 bytes. Negative times give 0.
  auto frames = static_cast<std::size_t>(std::max(0.0, std::floor(seconds * format_.rate)));
  return frames * static_cast<std::size_t>(format_.frameBytes());
}

int MovieSound::openTrack() {
  std::lock_guard lock(mutex_);
  int id = nextTrack_++;
  tracks_[id];
  return id;
}

void MovieSound::closeTrack(int track) {
  std::lock_guard lock(mutex_);
  tracks_.erase(track);
}

void MovieSound::queue(int track, const std::vector<std::uint8_t>& samples) {
  std::lock_guard lock(mutex_);
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return;
  Track& t = it->second;
  // What has been played goes now, on the game's thread, so that the hook never moves memory.
  t.samples.erase(t.samples.begin(), t.samples.begin() + static_cast<std::ptrdiff_t>(t.played));
  t.played = 0;
  t.samples.insert(t.samples.end(), samples.begin(), samples.end());
}

void MovieSound::clear(int track) {
  std::lock_guard lock(mutex_);
  if (auto it = tracks_.find(track); it != tracks_.end()) it->second = Track{};
}

double MovieSound::queued(int track) const {
  std::lock_guard lock(mutex_);
  auto it = tracks_.find(track);
  if (it == tracks_.end() || format_.frameBytes() <= 0) return 0;
  auto bytes = it->second.samples.size() - it->second.played;
  return static_cast<double>(bytes) / format_.frameBytes() / format_.rate;
}

void MovieSound::trimTo(int track, double seconds) {
  std::lock_guard lock(mutex_);
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return;
  Track& t = it->second;
  std::size_t keep = frameAligned(seconds);
  std::size_t left = t.samples.size() - t.played;
  // Skips the oldest bytes by moving the offset, without counting them in playedBytes_: with 50000
  // left and 44100 to keep, it moves on by 5900.
  if (left > keep) t.played += left - keep;
}

std::size_t MovieSound::trackCount() const {
  std::lock_guard lock(mutex_);
  return tracks_.size();
}

std::uint64_t MovieSound::playedBytes() const {
  std::lock_guard lock(mutex_);
  return playedBytes_;
}

}  // namespace platform::sdl
