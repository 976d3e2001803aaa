/*
 * Opens the FFmpeg libraries at run time and fills a table of function pointers from them. open()
 * first loads every library, then looks up every function, and returns the table only when nothing
 * is missing. On the first failure it puts the reason in `problem` and returns null.
 */
#include "platform/sdl/ffmpeg_library.h"

#include <dlfcn.h>

#include <string_view>
#include <type_traits>

namespace platform::sdl {
namespace {

// The table of names is what packages read; it must follow the headers the game is built with.
#define YAMI_SONAME(library, major) "lib" #library ".so." AV_STRINGIFY(major)
// Headers of another major version stop the build here, as their structs and signatures may not
// fit the library opened at run time.
static_assert(std::string_view(kFfmpegLibraries[0]) == YAMI_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR));
static_assert(std::string_view(kFfmpegLibraries[1]) == YAMI_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR));
static_assert(std::string_view(kFfmpegLibraries[2]) == YAMI_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR));
static_assert(std::string_view(kFfmpegLibraries[3]) == YAMI_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR));
static_assert(std::string_view(kFfmpegLibraries[4]) == YAMI_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR));
#undef YAMI_SONAME

std::size_t indexOf(FfmpegPart part) {
  return static_cast<std::size_t>(part);
}

}  // namespace

std::unique_ptr<const FfmpegLibrary> FfmpegLibrary::open(const FfmpegLibraryNames& names,
                                                         std::string& problem) {
  std::array<void*, std::tuple_size_v<FfmpegLibraryNames>> handles{};
  for (std::size_t i = 0; i < names.size(); ++i) {
    // RTLD_NOW brings unresolved functions to light here instead of in the middle of a movie.
    handles[i] = dlopen(names[i], RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handles[i] == nullptr) {
      const char* reason = dlerror();
      problem = reason != nullptr ? reason : std::string(names[i]) + " cannot be opened";
      return nullptr;
    }
  }
  std::unique_ptr<FfmpegLibrary> library(new FfmpegLibrary);
  bool complete = true;
  auto find = [&](FfmpegPart part, const char* name, auto& function) {
    // After the first miss the remaining lookups do nothing, so `problem` keeps the first missing
    // name.
    if (!complete) return;
    void* found = dlsym(handles[indexOf(part)], name);
    if (found == nullptr) {
      problem = std::string(names[indexOf(part)]) + " has no " + name;
      complete = false;
      return;
    }
    // The cast takes its type from the member, which is declared from FFmpeg's own header.
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(found);
  };
#define YAMI_FFMPEG_FIND(part, name) find(FfmpegPart::part, #name, library->name);
  YAMI_FFMPEG_FUNCTIONS(YAMI_FFMPEG_FIND)
#undef YAMI_FFMPEG_FIND
  // The handles are never closed: the libraries stay loaded for the rest of the process.
  if (!complete) return nullptr;
  return library;
}

}  // namespace platform::sdl
