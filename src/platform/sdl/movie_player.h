// platform/sdl/movie_player.h — one movie switched on: its picture on a texture, brought to the movie's
// time every frame, and its sound fed to the mixer a little ahead of the picture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/movie_decoder.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

class MovieSound;

class MoviePlayer {
 public:
  // How far ahead of the picture the sound is queued: a couple of frames and the mixer's own buffer.
  static constexpr double kSoundLead = 0.1;
  // How far the sound may drift from the picture before it is put back in step.
  static constexpr double kSoundSlack = 0.1;

  // Without `sound` the movie plays silent.
  MoviePlayer(std::unique_ptr<MovieDecoder> decoder, SDL_Renderer* renderer, MovieSound* sound);
  ~MoviePlayer();
  MoviePlayer(const MoviePlayer&) = delete;
  MoviePlayer& operator=(const MoviePlayer&) = delete;

  // Brings picture and sound to `elapsed` seconds since the movie was switched on; a smaller value than
  // the last one means it was switched on again, and it starts over.
  void show(double elapsed, bool loop);

  // Null when the texture cannot be made.
  SDL_Texture* texture() const { return texture_.get(); }
  // The texture let go before its renderer goes; made on `fresh` with the picture it showed.
  void dropTexture() { texture_.reset(); }
  void useRenderer(SDL_Renderer* fresh);
  int width() const { return decoder_->width(); }
  int height() const { return decoder_->height(); }
  // Seconds into the current round of a loop.
  double movieTime() const { return movieTime_; }
  // How many pictures the texture has held: the count goes up whenever it shows another.
  std::uint32_t pictures() const { return pictures_; }

 private:
  void upload();
  void feedSound(double movieTime);
  void startOver();

  std::unique_ptr<MovieDecoder> decoder_;
  SDL_Renderer* renderer_;
  MovieSound* sound_;
  int track_ = 0;
  TexturePtr texture_;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  std::uint32_t pictures_ = 0;
  double lastElapsed_ = 0;
  double roundStart_ = 0;
  double movieTime_ = 0;
  bool loopable_ = true;
  std::vector<std::uint8_t> samples_;
};

}  // namespace platform::sdl
