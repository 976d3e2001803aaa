// platform/sdl/movie_frames.h — where the renderer gets a movie's picture from: FFmpeg on the desktop
// (SdlMovies), the browser's own video element on the web.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {
class GameObject;
class Movie;
}  // namespace platform

namespace platform::sdl {

// What to draw for a movie this frame; no texture: its placeholder card.
struct MoviePicture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  std::uint64_t version = 0;  // another value: the texture holds another picture
};

class MovieFrames {
 public:
  virtual ~MovieFrames() = default;
  // The movie's picture at its elapsed time; its player starts the first time it is asked for.
  virtual MoviePicture frame(GameObject& object, const Movie& movie) = 0;
  // Stops and frees the players of every movie not asked for since the last call: switched off or gone.
  virtual void endFrame() = 0;
  // The window's renderer is made again (texture_rebuild): the movies' textures go before the old one
  // does, and are made on `fresh` with the picture each movie shows.
  virtual void dropTextures() = 0;
  virtual void useRenderer(SDL_Renderer* fresh) = 0;
};

}  // namespace platform::sdl
