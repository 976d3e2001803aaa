// The SDL tests draw into memory and play into nothing: no display or sound card is needed.
// YAMI_TEST_VIDEODRIVER=x11 runs them on an X server instead, to check a test there by hand (the full
// screen tests under Xvfb without a window manager); the pixel tests expect the dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const char* chosen = std::getenv("YAMI_TEST_VIDEODRIVER");
  setenv("SDL_VIDEODRIVER", chosen != nullptr ? chosen : "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
