// tests/platform/sdl/test_movie.h — tiny video files made by the test itself with FFmpeg's encoders:
// MPEG-4 pictures of one flat colour each, and a PCM tone, in Matroska.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <vector>

namespace sdl_testing {

struct TestMovie {
  int width = 64;
  int height = 36;
  int framesPerSecond = 10;
  std::vector<SDL_Color> colours;  // one picture each
  bool withSound = false;          // a 440 Hz tone for the whole length
};

// Throws std::runtime_error when the file cannot be made.
void writeTestMovie(const std::filesystem::path& file, const TestMovie& movie);

// Ten colours far apart from each other, so that a picture is told by its colour.
std::vector<SDL_Color> distinctColours();

}  // namespace sdl_testing
