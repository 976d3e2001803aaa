#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/asset_files.h"
#include "platform/log.h"
#include "platform/sdl/placeholder_sound.h"

namespace platform::sdl {
namespace {

constexpr int kFirstChannels = 16;

}  // namespace

SdlAudio::SdlAudio(Log& log, std::filesystem::path assetsDir) : log_(log), assetsDir_(std::move(assetsDir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.write(std::string("sound: no audio device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  subsystem_ = true;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The subsystem stays until the game ends: shutting it down waits for SDL's device watcher, which
    // would hold up the first frame by up to a tenth of a second.
    log_.write(std::string("sound: cannot open the audio device (") + Mix_GetError() +
               "); the game runs silent");
    return;
  }
  open_ = true;
  // Sized by what the mixer really allocated, since channelCount() and the search in freeChannel()
  // rely on owners_ having one entry per channel.
  owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), nullptr);
}

SdlAudio::~SdlAudio() {
  if (!subsystem_) return;
  if (open_) {
    // Order matters: channels stop before their chunks are freed, and the chunks go while the
    // mixer is still open.
    Mix_HaltChannel(-1);
    files_.clear();
    placeholders_.clear();
    retired_.clear();
    Mix_CloseAudio();
  }
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::mixerVolume(float volume) {
  // Written as a negation so that NaN also gives 0 instead of reaching lround. Above that, 0.5
  // becomes 64 of 128, and 1.5 is capped at 128.
  if (!(volume > 0)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip, SoundKind kind) {
  if (!open_) return nullptr;
  auto file = files_.find(clip);
  if (file == files_.end()) {
    ChunkPtr loaded;
    if (auto path = findAsset(assetsDir_, clip, AssetKind::Sound)) {
      loaded.reset(Mix_LoadWAV(path->c_str()));
      if (!loaded)
        log_.write("sound " + path->string() + " cannot be read (" + Mix_GetError() +
                   "); using a placeholder");
    }
    // A null entry is stored too, so a missing or unreadable file is searched for and logged once,
    // until forgetFiles() clears the map.
    file = files_.emplace(clip, std::move(loaded)).first;
  }
  if (file->second) return file->second.get();

  // The kind is part of the key because the same clip name yields different samples for a
  // different kind.
  std::string key = std::to_string(static_cast<int>(kind)) + ":" + clip;
  auto made = placeholders_.find(key);
  if (made == placeholders_.end()) {
    std::vector<std::uint8_t> bytes = placeholder_sound::wav(placeholder_sound::samples(kind, clip));
    ChunkPtr generated(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!generated) log_.write("sound: cannot make a placeholder for " + clip + ": " + Mix_GetError());
    made = placeholders_.emplace(key, std::move(generated)).first;
  }
  return made->second.get();
}

void SdlAudio::forgetFiles() {
  auto playing = [this](const Mix_Chunk* chunk) {
    for (int channel = 0; channel < channelCount(); ++channel)
      if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) return true;
    return false;
  };
  std::vector<ChunkPtr> kept;
  // Chunks retired by an earlier call are checked again; those now silent are freed when retired_
  // is replaced below.
  for (ChunkPtr& chunk : retired_)
    if (playing(chunk.get())) kept.push_back(std::move(chunk));
  for (auto& [clip, chunk] : files_)
    if (chunk && playing(chunk.get())) kept.push_back(std::move(chunk));
  retired_ = std::move(kept);
  files_.clear();
}

int SdlAudio::freeChannel() {
  for (std::size_t i = 0; i < owners_.size(); ++i) {
    int channel = static_cast<int>(i);
    if (owners_[i] == nullptr) return channel;
    // A sound that ended by itself leaves its channel to the next one.
    if (Mix_Playing(channel) == 0) {
      channels_.erase(owners_[i]);
      owners_[i] = nullptr;
      return channel;
    }
  }
  // All channels are busy, so their number doubles: from 16 to 32, the first new one being 16. If
  // the mixer grants no more, the result is -1.
  int before = static_cast<int>(owners_.size());
  int now = Mix_AllocateChannels(before * 2);
  owners_.resize(static_cast<std::size_t>(now), nullptr);
  return now > before ? before : -1;
}

void SdlAudio::play(const AudioSource& source) {
  if (!open_) return;
  Mix_Chunk* sound = chunk(source.clip, source.kind);
  if (sound == nullptr) return;
  int channel = -1;
  if (auto it = channels_.find(&source); it != channels_.end()) {
    channel = it->second;
    // A source already on a channel starts over there, so it never sounds twice at once.
    Mix_HaltChannel(channel);
  } else {
    channel = freeChannel();
    if (channel < 0) {
      log_.write("sound: no free channel for " + source.clip);
      return;
    }
    channels_[&source] = channel;
    owners_[static_cast<std::size_t>(channel)] = &source;
  }
  Mix_Volume(channel, mixerVolume(source.volume));
  if (Mix_PlayChannel(channel, sound, source.loop ? -1 : 0) < 0) {
    log_.write("sound: cannot play " + source.clip + ": " + Mix_GetError());
    channels_.erase(&source);
    owners_[static_cast<std::size_t>(channel)] = nullptr;
  }
}

void SdlAudio::stop(const AudioSource& source) {
  auto it = channels_.find(&source);
  if (it == channels_.end()) return;
  Mix_HaltChannel(it->second);
  owners_[static_cast<std::size_t>(it->second)] = nullptr;
  channels_.erase(it);
}

void SdlAudio::setVolume(const AudioSource& source, float volume) {
  if (auto it = channels_.find(&source); it != channels_.end()) Mix_Volume(it->second, mixerVolume(volume));
}

int SdlAudio::channelOf(const AudioSource& source) const {
  auto it = channels_.find(&source);
  return it == channels_.end() ? -1 : it->second;
}

bool SdlAudio::finished(const AudioSource& source) const {
  auto it = channels_.find(&source);
  // Without a channel, a one-shot counts as ended, while a looping source is reported as
  // unfinished, even after stop().
  if (it == channels_.end()) return !source.loop;
  return Mix_Playing(it->second) == 0;
}

}  // namespace platform::sdl
