#include "platform/sdl/movie_player.h"

#include <cmath>

#include "platform/sdl/movie_sound.h"

namespace platform::sdl {

MoviePlayer::MoviePlayer(std::unique_ptr<MovieDecoder> decoder, SDL_Renderer* renderer, MovieSound* sound)
    : decoder_(std::move(decoder)), renderer_(renderer), sound_(decoder_->hasSound() ? sound : nullptr) {
  if (sound_ != nullptr) track_ = sound_->openTrack();
  upload();
}

MoviePlayer::~MoviePlayer() {
  if (sound_ != nullptr) sound_->closeTrack(track_);
}

void MoviePlayer::show(double elapsed, bool loop) {
  if (elapsed < lastElapsed_) startOver();
  lastElapsed_ = elapsed;
  double at = elapsed - roundStart_;
  bool changed = decoder_->advanceTo(at);
  double length = decoder_->duration();
  if (loop && loopable_ && decoder_->ended() && length > 0 && at >= length) {
    if (decoder_->rewind()) {
      // The tail of the last round still queued plays out; the next round's sound follows it.
      double rounds = std::floor(at / length);
      roundStart_ += rounds * length;
      at -= rounds * length;
      changed = decoder_->advanceTo(at) || changed;
    } else {
      loopable_ = false;
    }
  }
  movieTime_ = at;
  if (changed) upload();
  feedSound(at);
}

void MoviePlayer::startOver() {
  roundStart_ = 0;
  if (!decoder_->rewind()) loopable_ = false;
  if (sound_ != nullptr) sound_->clear(track_);
}

void MoviePlayer::upload() {
  int w = decoder_->width(), h = decoder_->height();
  if (w <= 0 || h <= 0) return;
  if (!texture_ || w != textureWidth_ || h != textureHeight_) {
    texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!texture_) return;
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    textureWidth_ = w;
    textureHeight_ = h;
  }
  SDL_UpdateTexture(texture_.get(), nullptr, decoder_->picture().data(), w * 4);
  ++pictures_;
}

void MoviePlayer::useRenderer(SDL_Renderer* fresh) {
  renderer_ = fresh;
  upload();
}

void MoviePlayer::feedSound(double at) {
  if (sound_ == nullptr) return;
  const SoundFormat& format = sound_->format();
  // Fed faster than the device plays (frames drawn ahead of the clock): the oldest sound gives way.
  sound_->trimTo(track_, kSoundLead + kSoundSlack);
  double from = decoder_->soundTime();
  samples_.clear();
  decoder_->readSound(at + kSoundLead, samples_);
  // Fed too late (a long frame): what should have been heard already is skipped, not played late.
  if (from < at - kSoundSlack) {
    auto late = static_cast<std::size_t>(std::floor((at - from) * format.rate)) *
                static_cast<std::size_t>(format.frameBytes());
    samples_.erase(samples_.begin(),
                   samples_.begin() + static_cast<std::ptrdiff_t>(std::min(late, samples_.size())));
  }
  if (!samples_.empty()) sound_->queue(track_, samples_);
}

}  // namespace platform::sdl
