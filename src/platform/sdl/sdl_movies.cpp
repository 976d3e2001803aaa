/*
 * Keeps an entry for each movie component being drawn and hands out its current picture. frame
 * finds or makes the entry, opening file, decoder and player on the way, and marks it seen;
 * endFrame then drops what was not asked for, so it belongs after all the frame calls of a frame.
 * A clip that fails to open keeps an entry without a player, which spares a new attempt at every
 * frame.
 */
#include "platform/sdl/sdl_movies.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "platform/asset_files.h"
#include "platform/log.h"
#include "platform/movie.h"
#include "platform/sdl/ffmpeg_library.h"
#include "platform/sdl/movie_player.h"
#include "platform/sdl/movie_sound.h"
#include "platform/sdl/sdl_audio.h"

namespace platform::sdl {

SdlMovies::SdlMovies(SDL_Renderer* renderer, std::filesystem::path assetsDir, Log& log, const SdlAudio* audio,
                     const FfmpegLibraryNames& ffmpeg)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), log_(log), ffmpegNames_(ffmpeg) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Mix_QuerySpec returns 0 when no device is open. The format is the one the mixer really runs
  // at, and each decoder is given it.
  if (audio != nullptr && audio->deviceOpen() && Mix_QuerySpec(&rate, &format, &channels) != 0)
    sound_ = std::make_unique<MovieSound>(SoundFormat{rate, channels, format});
}

SdlMovies::~SdlMovies() {
  // The players close their sound tracks, so they go before the hook does.
  entries_.clear();
  sound_.reset();
}

const FfmpegLibrary* SdlMovies::ffmpeg() {
  // The flag and not the pointer records the attempt, so a failed load is neither repeated nor
  // logged again.
  if (ffmpegTried_) return ffmpeg_.get();
  ffmpegTried_ = true;
  std::string problem;
  ffmpeg_ = FfmpegLibrary::open(ffmpegNames_, problem);
  if (!ffmpeg_)
    log_.write("movies: FFmpeg cannot be loaded (" + problem + "); every movie is shown as its placeholder");
  return ffmpeg_.get();
}

std::unique_ptr<MoviePlayer> SdlMovies::open(const std::string& clip) {
  auto file = findAsset(assetsDir_, clip, AssetKind::Movie);
  if (!file) return nullptr;
  const FfmpegLibrary* library = ffmpeg();
  if (library == nullptr) return nullptr;
  try {
    auto decoder = std::make_unique<MovieDecoder>(*library, *file, sound_ ? sound_->format() : SoundFormat{});
    // insert tells whether the path is new. The set is shared with the catch below, so a file is
    // logged once, whichever problem comes first.
    if (!decoder->soundProblem().empty() && reported_.insert(*file).second)
      log_.write("movie " + file->string() + ": playing without its sound (" + decoder->soundProblem() + ")");
    return std::make_unique<MoviePlayer>(std::move(decoder), renderer_, sound_.get());
  } catch (const MovieError& e) {
    if (reported_.insert(*file).second)
      log_.write("movie " + file->string() + " cannot be played (" + e.what() + "); showing a placeholder");
    return nullptr;
  }
}

SdlMovies::Entry& SdlMovies::entryFor(GameObject& object, const Movie& movie) {
  for (Entry& entry : entries_) {
    // The same object and component: a pointer alone could belong to a newer object at a freed address.
    if (entry.movie != &movie || entry.object.lock().get() != &object) continue;
    if (entry.clip == movie.clip) return entry;
    entry.clip = movie.clip;
    entry.player = open(movie.clip);
    // A new number although the entry is reused, so that the new clip's pictures get versions of
    // their own.
    entry.serial = ++players_;
    return entry;
  }
  entries_.push_back({object.weak_from_this(), &movie, movie.clip, open(movie.clip), ++players_, true});
  return entries_.back();
}

MoviePicture SdlMovies::frame(GameObject& object, const Movie& movie) {
  Entry& entry = entryFor(object, movie);
  entry.seen = true;
  if (!entry.player) return {};
  entry.player->show(movie.elapsed(), movie.loop);
  // The serial fills the upper half and the picture count the lower: serial 3 at picture 5 gives 3
  // * 2^32 + 5. A replaced player thus changes the version even at an equal count.
  return {entry.player->texture(), entry.player->width(), entry.player->height(),
          entry.serial << 32 | entry.player->pictures()};
}

void SdlMovies::endFrame() {
  // Erasing an entry destroys its player, so a movie left out for one frame gets a new one when it
  // is drawn again.
  std::erase_if(entries_, [](const Entry& entry) { return !entry.seen || entry.object.expired(); });
  for (Entry& entry : entries_) entry.seen = false;
}

void SdlMovies::dropTextures() {
  for (Entry& entry : entries_)
    if (entry.player) entry.player->dropTexture();
}

void SdlMovies::useRenderer(SDL_Renderer* fresh) {
  // Stored as well as passed on, because open gives it to players made later.
  renderer_ = fresh;
  for (Entry& entry : entries_)
    if (entry.player) entry.player->useRenderer(fresh);
}

std::size_t SdlMovies::playerCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.player != nullptr; }));
}

}  // namespace platform::sdl
