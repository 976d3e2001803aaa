// platform/sdl/ffmpeg_sonames.h — the FFmpeg libraries movies are played with, by the names the dynamic
// loader knows them by. The game is not linked with them: it opens them on its first movie, so that a
// start without movies does not load them and the hundred codec libraries they bring. They are the
// game's run-time dependencies all the same, and a package of the game lists them from here.
#pragma once

#include <array>
#include <cstddef>

namespace platform::sdl {

// Dependencies before the libraries that need them.
enum class FfmpegPart : std::size_t { avutil, swresample, swscale, avcodec, avformat };

using FfmpegLibraryNames = std::array<const char*, 5>;  // by FfmpegPart

// The major versions of the headers the game is built with (ffmpeg_library.cpp checks them).
inline constexpr FfmpegLibraryNames kFfmpegLibraries = {
    "libavutil.so.57", "libswresample.so.4", "libswscale.so.6", "libavcodec.so.59", "libavformat.so.59",
};

}  // namespace platform::sdl
