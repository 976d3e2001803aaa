// platform/sdl/sdl_movies.h — the movies on the stage: a player for each movie object while it is
// switched on, from content/assets/<clip>.mp4, .webm, .mkv or .ogv. A clip without a file, or with one
// that cannot be played, is shown as a placeholder card instead; a broken file is named in the log once.
// FFmpeg is opened on the first movie file; without it every movie is its card, as the log says once.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/sdl/ffmpeg_sonames.h"
#include "platform/sdl/movie_frames.h"

namespace platform {
class Log;
class Movie;
}  // namespace platform

namespace platform::sdl {

class FfmpegLibrary;
class MoviePlayer;
class MovieSound;
class SdlAudio;

class SdlMovies final : public MovieFrames {
 public:
  // Movies play their sound when `audio` has a device open; otherwise they play silent. FFmpeg is looked
  // for under `ffmpeg`'s names.
  SdlMovies(SDL_Renderer* renderer, std::filesystem::path assetsDir, Log& log, const SdlAudio* audio,
            const FfmpegLibraryNames& ffmpeg = kFfmpegLibraries);
  ~SdlMovies() override;
  SdlMovies(const SdlMovies&) = delete;
  SdlMovies& operator=(const SdlMovies&) = delete;

  MoviePicture frame(GameObject& object, const Movie& movie) override;
  void endFrame() override;
  void dropTextures() override;
  void useRenderer(SDL_Renderer* fresh) override;

  std::size_t playerCount() const;
  // Null when movies play silent.
  const MovieSound* sound() const { return sound_.get(); }

 private:
  struct Entry {
    std::weak_ptr<GameObject> object;
    const Movie* movie = nullptr;
    std::string clip;
    std::unique_ptr<MoviePlayer> player;  // null: shown as a placeholder
    std::uint64_t serial = 0;             // told apart from earlier players whose memory it may reuse
    bool seen = true;
  };

  Entry& entryFor(GameObject& object, const Movie& movie);
  std::unique_ptr<MoviePlayer> open(const std::string& clip);
  const FfmpegLibrary* ffmpeg();

  SDL_Renderer* renderer_;
  std::filesystem::path assetsDir_;
  Log& log_;
  FfmpegLibraryNames ffmpegNames_;
  std::unique_ptr<const FfmpegLibrary> ffmpeg_;  // before the players, which call it to the end
  bool ffmpegTried_ = false;
  std::unique_ptr<MovieSound> sound_;
  std::vector<Entry> entries_;
  std::set<std::filesystem::path> reported_;  // broken files already named in the log
  std::uint64_t players_ = 0;
};

}  // namespace platform::sdl
