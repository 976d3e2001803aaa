#include "platform/web/web_movies.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "platform/asset_files.h"
#include "platform/log.h"
#include "platform/movie.h"

namespace platform::web {
namespace {

// The page plays, times and draws the videos (Module.yamiMovie… in web/yamitsubaki-page.js).
// Open: the video's number, 0 when the file cannot be read. Show: -1 when the browser cannot play
// it, 0 when the picture is as before, else a new picture's width × 65536 + height, ready to copy.
EM_JS(int, pageMovieOpen, (const char* file), { return Module.yamiMovieOpen(UTF8ToString(file)); });
EM_JS(int, pageMovieShow, (int video, double elapsed, int loop),
      { return Module.yamiMovieShow(video, elapsed, loop != 0); });
EM_JS(void, pageMovieCopy, (int video, std::uint8_t* into), { Module.yamiMovieCopy(video, HEAPU8, into); });
// Why the browser cannot play it, in a string of malloc()'s.
EM_JS(char*, pageMovieProblem, (int video), { return Module.yamiMovieProblem(video); });
EM_JS(void, pageMovieClose, (int video), { Module.yamiMovieClose(video); });

constexpr int kSizeShift = 16;

}  // namespace

PageVideo::~PageVideo() {
  if (id_ != 0) pageMovieClose(id_);
}

PageVideo& PageVideo::operator=(PageVideo&& other) noexcept {
  if (this != &other) {
    if (id_ != 0) pageMovieClose(id_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

WebMovies::WebMovies(SDL_Renderer* renderer, std::filesystem::path assetsDir, Log& log)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), log_(log) {}

// The videos close as their entries go.
WebMovies::~WebMovies() = default;

void WebMovies::open(Entry& entry) {
  entry.video = PageVideo();
  entry.texture.reset();
  entry.pictures = 0;
  entry.serial = ++players_;
  auto file = findAsset(assetsDir_, entry.clip, AssetKind::Movie);
  if (!file) {
    if (reported_.insert(entry.clip).second)
      log_.write("movie " + entry.clip + ": no file " + (assetsDir_ / entry.clip).string() +
                 ".mp4, .webm, .mkv or .ogv; showing a placeholder");
    return;
  }
  entry.file = *file;
  entry.video = PageVideo(pageMovieOpen(file->c_str()));
  if (!entry.video && reported_.insert(file->string()).second)
    log_.write("movie " + file->string() + " cannot be read; showing a placeholder");
}

// The browser found the file unplayable after it was opened: its error comes a few frames later.
void WebMovies::giveUp(Entry& entry) {
  if (reported_.insert(entry.file.string()).second) {
    char* problem = pageMovieProblem(entry.video.id());
    log_.write("movie " + entry.file.string() + " cannot be played (" + (problem != nullptr ? problem : "") +
               "); showing a placeholder");
    std::free(problem);
  }
  entry.video = PageVideo();
  entry.texture.reset();
}

void WebMovies::upload(Entry& entry, int width, int height) {
  if (!entry.texture || width != entry.width || height != entry.height) {
    entry.texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!entry.texture) return;
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    entry.width = width;
    entry.height = height;
  }
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  pageMovieCopy(entry.video.id(), pixels_.data());
  SDL_UpdateTexture(entry.texture.get(), nullptr, pixels_.data(), width * 4);
  ++entry.pictures;
}

// Black, until the video has its first picture: a card flashing by while the file loads would look
// like a fault.
sdl::MoviePicture WebMovies::loading() {
  constexpr int kWidth = 16, kHeight = 9;
  if (!black_) {
    black_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight));
    if (!black_) return {};
    std::vector<std::uint8_t> pixels(kWidth * kHeight * 4, 0);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    SDL_UpdateTexture(black_.get(), nullptr, pixels.data(), kWidth * 4);
  }
  return {black_.get(), kWidth, kHeight, 0};
}

WebMovies::Entry& WebMovies::entryFor(GameObject& object, const Movie& movie) {
  for (Entry& entry : entries_) {
    // The same object and component: a pointer alone could belong to a newer object at a freed address.
    if (entry.movie != &movie || entry.object.lock().get() != &object) continue;
    if (entry.clip != movie.clip) {
      entry.clip = movie.clip;
      open(entry);
    }
    return entry;
  }
  Entry& entry = entries_.emplace_back();
  entry.object = object.weak_from_this();
  entry.movie = &movie;
  entry.clip = movie.clip;
  open(entry);
  return entry;
}

sdl::MoviePicture WebMovies::frame(GameObject& object, const Movie& movie) {
  Entry& entry = entryFor(object, movie);
  entry.seen = true;
  if (!entry.video) return {};
  int shown = pageMovieShow(entry.video.id(), movie.elapsed(), movie.loop ? 1 : 0);
  if (shown < 0) {
    giveUp(entry);
    return {};
  }
  if (shown > 0) upload(entry, shown >> kSizeShift, shown & ((1 << kSizeShift) - 1));
  if (!entry.texture) return loading();
  return {entry.texture.get(), entry.width, entry.height, entry.serial << 32 | entry.pictures};
}

void WebMovies::dropTextures() {
  for (Entry& entry : entries_) entry.texture.reset();
  black_.reset();
}

void WebMovies::endFrame() {
  std::erase_if(entries_, [](const Entry& entry) { return !entry.seen || entry.object.expired(); });
  for (Entry& entry : entries_) entry.seen = false;
}

}  // namespace platform::web
