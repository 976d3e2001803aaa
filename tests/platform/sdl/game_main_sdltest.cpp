// The yamitsubaki executable: runs a number of frames, writes what it showed, reports content errors.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/placeholder_art.h"
#include "platform/sdl/sdl_handles.h"
#include "support/temp_content.h"

namespace sdl_testing {
namespace {

struct GameRun {
  int status = -1;
  std::string output;
};

GameRun runGame(const std::string& arguments, const std::filesystem::path& outputFile) {
  std::string command = std::string(YAMI_GAME_EXE) + " " + arguments + " >" + outputFile.string() + " 2>&1";
  int raw = std::system(command.c_str());
  GameRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(outputFile);
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  return run;
}

TEST(GameMain, RunsTheGivenFramesAndWritesTheLastAsPng) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": [{"name": "Haikei07", "image": {"style": "background"}}]})");
  auto shot = content.dir() / "shot.png";
  GameRun run = runGame("--content " + content.dir().string() + " --frames 3 --screenshot " + shot.string(),
                        content.dir() / "out.txt");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("quit after 3 frames"), std::string::npos) << run.output;

  platform::sdl::SurfacePtr image(IMG_Load(shot.c_str()));
  ASSERT_NE(image, nullptr) << IMG_GetError();
  platform::sdl::SurfacePtr rgb(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_RGB888, 0));
  EXPECT_EQ(rgb->w, 1280);
  EXPECT_EQ(rgb->h, 720);
  auto at = [&](int x, int y) {
    Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch)[x];
    SDL_Color c{};
    SDL_GetRGB(v, rgb->format, &c.r, &c.g, &c.b);
    return c;
  };
  SDL_Color expected = platform::sdl::placeholder_art::backgroundColorOf("Haikei07");
  SDL_Color centre = at(640, 360);
  EXPECT_NEAR(centre.r, expected.r, 2);
  EXPECT_NEAR(centre.g, expected.g, 2);
  EXPECT_NEAR(centre.b, expected.b, 2);
}

TEST(GameMain, AContentErrorNamesTheFileAndExitsWith4) {
  testing_support::TempContent content;
  content.scene("Start", R"({"objects": [{"name": "A", "imag": {}}]})");
  GameRun run = runGame("--content " + content.dir().string() + " --frames 3", content.dir() / "out.txt");
  EXPECT_EQ(run.status, 4) << run.output;
  EXPECT_NE(run.output.find("Start.json"), std::string::npos) << run.output;
}

TEST(GameMain, BadArgumentsExitWith2) {
  testing_support::TempContent content;
  EXPECT_EQ(runGame("--frames zero", content.dir() / "out.txt").status, 2);
  EXPECT_EQ(runGame("--content " + content.dir().string() + " --start Nowhere --frames 1",
                    content.dir() / "out.txt")
                .status,
            2);
}

}  // namespace
}  // namespace sdl_testing
