// platform/web/web_movies.h — the movies on the stage in the browser: for each movie object while it is
// switched on, a video element of the page (web/yamitsubaki-page.js) playing content/assets/<clip>.mp4,
// .webm, .mkv or .ogv from the virtual file system with its own sound, kept in step with the movie's
// time; each new picture of the video is copied into a texture. A clip without a file, or with one the
// browser cannot play, is shown as a placeholder card, as on the desktop, and named in the log once.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/sdl/movie_frames.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {
class Log;
class Movie;
}  // namespace platform

namespace platform::web {

// One video of the page, stopped and freed (with the copy of its file) when this goes.
class PageVideo {
 public:
  PageVideo() = default;
  explicit PageVideo(int id) : id_(id) {}
  ~PageVideo();
  PageVideo(PageVideo&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  PageVideo& operator=(PageVideo&& other) noexcept;
  PageVideo(const PageVideo&) = delete;
  PageVideo& operator=(const PageVideo&) = delete;

  int id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  int id_ = 0;  // the page's number for it; 0: none
};

class WebMovies final : public sdl::MovieFrames {
 public:
  WebMovies(SDL_Renderer* renderer, std::filesystem::path assetsDir, Log& log);
  ~WebMovies() override;
  WebMovies(const WebMovies&) = delete;
  WebMovies& operator=(const WebMovies&) = delete;

  sdl::MoviePicture frame(GameObject& object, const Movie& movie) override;
  void endFrame() override;
  // The page hands each movie's picture again after (web/yamitsubaki-page.js, on the context's return).
  void dropTextures() override;
  void useRenderer(SDL_Renderer* fresh) override { renderer_ = fresh; }

 private:
  struct Entry {
    std::weak_ptr<GameObject> object;
    const Movie* movie = nullptr;
    std::string clip;
    std::filesystem::path file;
    PageVideo video;  // none: shown as a placeholder
    sdl::TexturePtr texture;
    int width = 0;
    int height = 0;
    std::uint64_t serial = 0;  // told apart from earlier players whose memory it may reuse
    std::uint32_t pictures = 0;
    bool seen = true;
  };

  Entry& entryFor(GameObject& object, const Movie& movie);
  void open(Entry& entry);
  void upload(Entry& entry, int width, int height);
  void giveUp(Entry& entry);
  sdl::MoviePicture loading();

  SDL_Renderer* renderer_;
  std::filesystem::path assetsDir_;
  Log& log_;
  std::vector<Entry> entries_;
  std::set<std::string> reported_;  // clips without a file and broken files, already in the log
  std::vector<std::uint8_t> pixels_;
  sdl::TexturePtr black_;  // what a movie shows until its first picture arrives
  std::uint64_t players_ = 0;
};

}  // namespace platform::web
