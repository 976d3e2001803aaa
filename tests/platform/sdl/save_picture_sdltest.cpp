// A save slot's picture in the window: the page as the player read it, at most 320×180, whatever lies
// over it when the save is made, and shown on its slot.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/image.h"
#include "runner/script_runner.h"
#include "sdl_stage.h"

namespace sdl_testing {
namespace {

using platform::sdl::SurfacePtr;

// A page of the bundled story with a heroine and her line.
constexpr const char* kPage =
    "store MTRDay 3\nload Title\nframes 2\npress BTN.MTR2Day\nwait 2\nframes 2\nset Main.I 119\n"
    "load MainMTR\nwait 5\n";

void play(SdlStage& stage, const std::string& script, int windowWidth = 1600) {
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.startScene = "Title";
  options.clock = [] { return std::int64_t{1798675200}; };
  stage.start(options);
  std::ostringstream out, err;
  runner::ScriptRunner runner(
      *stage.program, [] { return nlohmann::json::object(); }, stage.renderer->drawn(), 1.0 / 60, out);
  std::istringstream lines(script);
  ASSERT_EQ(runner.run(lines, err), runner::kDone) << err.str() << " (window " << windowWidth << " wide)";
}

SurfacePtr pictureOf(SdlStage& stage, int slot) {
  auto game = stage.program->savedGames().game(slot);
  if (!game || game->picture.empty()) return nullptr;
  SDL_RWops* bytes = SDL_RWFromConstMem(game->picture.data(), static_cast<int>(game->picture.size()));
  SurfacePtr loaded(IMG_Load_RW(bytes, 1));
  if (!loaded) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
}

int largestDifference(const SDL_Surface& a, const SDL_Surface& b) {
  int most = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      const SDL_Color p = pixelAt(a, x, y), q = pixelAt(b, x, y);
      most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  return most;
}

struct WindowCase {
  const char* name;
  int width, height;
};

class SavePicture : public testing::TestWithParam<WindowCase> {};

TEST_P(SavePicture, IsThePageAloneAtMost320By180WhateverLiesOverIt) {
  const WindowCase& c = GetParam();
  SdlStage stage(c.width, c.height);
  play(stage, std::string(kPage) + "save 1\npress BTN.Open\nwait 2\npress Reading.Save\nframes 2\nsave 2\n",
       c.width);
  if (HasFatalFailure()) return;
  SurfacePtr alone = pictureOf(stage, 1), underPanels = pictureOf(stage, 2);
  ASSERT_TRUE(alone && underPanels) << "no picture was kept";
  EXPECT_LE(alone->w, 320);
  EXPECT_LE(alone->h, 180);
  EXPECT_TRUE(alone->w == 320 || alone->h == 180) << alone->w << "×" << alone->h;
  ASSERT_EQ(alone->w, underPanels->w);
  ASSERT_EQ(alone->h, underPanels->h);
  if (const char* keep = std::getenv("YAMI_KEEP_SAVE_PICTURES")) {
    IMG_SavePNG(alone.get(), (std::string(keep) + "/alone.png").c_str());
    IMG_SavePNG(underPanels.get(), (std::string(keep) + "/under.png").c_str());
  }
  // The menu and the save screen are opaque: had either been taken, nearly every pixel would differ.
  EXPECT_LE(largestDifference(*alone, *underPanels), 8);
}

INSTANTIATE_TEST_SUITE_P(Windows, SavePicture,
                         testing::Values(WindowCase{"Canvas", 1600, 900}, WindowCase{"Small", 1280, 720},
                                         WindowCase{"Tall", 900, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavePicture, IsShownOnItsSlot) {
  SdlStage stage;
  play(stage, std::string(kPage) + "save 1\naction load\nframes 2\n");
  if (HasFatalFailure()) return;
  platform::GameObject* picture = stage.engine().find("SaveSlotPicture1");
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(picture->activeInHierarchy());
  ASSERT_NE(picture->getComponent<platform::Image>()->png, nullptr);
  // Its box on the slot is drawn from the bytes, not as the placeholder card of its name.
  SurfacePtr shown = stage.window->capture();
  SurfacePtr saved = pictureOf(stage, 1);
  ASSERT_TRUE(shown && saved);
  const auto area = stage.renderer->drawn().areaOf(*picture);
  ASSERT_TRUE(area.has_value());
  const SDL_Rect box = stage.window->canvasToWindow(*area);
  // The middle of the picture, on the slot and in the bytes, scaled 240/320.
  const SDL_Color onSlot = pixelAt(*shown, box.x + box.w / 2, box.y + box.h / 2);
  const SDL_Color inBytes = pixelAt(*saved, saved->w / 2, saved->h / 2);
  EXPECT_TRUE(near(onSlot, inBytes, 24))
      << describe(onSlot) << " on the slot, " << describe(inBytes) << " saved";
}

}  // namespace
}  // namespace sdl_testing
