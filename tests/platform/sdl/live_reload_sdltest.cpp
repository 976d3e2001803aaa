// What the desktop backend does for the authors' live reload: the system's file notices, the problems
// panel over the stage, and art and sound files read again after they changed.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/headless/recording_log.h"
#include "platform/sdl/file_notice.h"
#include "platform/sdl/placeholder_art.h"
#include "platform/sdl/placeholder_sound.h"
#include "platform/sdl/sdl_audio.h"
#include "sdl_stage.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace sdl_testing {
namespace {

namespace art = platform::sdl::placeholder_art;
namespace sound = platform::sdl::placeholder_sound;

#if defined(__linux__)
TEST(FileNotice, TellsOfChangesInTheWatchedFoldersOnlyAndOnlyOnce) {
  std::unique_ptr<platform::ChangeNotice> notice = platform::sdl::systemChangeNotice();
  ASSERT_NE(notice, nullptr);
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.path() / "book");
  std::filesystem::create_directories(dir.path() / "elsewhere");
  notice->watch(dir.path() / "book");
  notice->watch(dir.path() / "book");       // once is enough
  notice->watch(dir.path() / "not there");  // nothing to watch, and no harm
  EXPECT_FALSE(notice->changed());

  testing_support::writeFile(dir.path() / "book" / "1_MTR.csv", "Index,MainText\n");
  EXPECT_TRUE(notice->changed());
  EXPECT_FALSE(notice->changed());

  testing_support::writeFile(dir.path() / "elsewhere" / "notes.txt", "x");
  EXPECT_FALSE(notice->changed());

  // Saved as many editors save: written beside, then moved over the file.
  testing_support::writeFile(dir.path() / "elsewhere" / "1_MTR.csv", "Index,MainText\n0,a\n");
  std::filesystem::rename(dir.path() / "elsewhere" / "1_MTR.csv", dir.path() / "book" / "1_MTR.csv");
  EXPECT_TRUE(notice->changed());
  std::filesystem::remove(dir.path() / "book" / "1_MTR.csv");
  EXPECT_TRUE(notice->changed());

  // The watched folder itself moved away, and back: its files are gone, then there again.
  std::filesystem::rename(dir.path() / "book", dir.path() / "moved");
  EXPECT_TRUE(notice->changed());
  std::filesystem::rename(dir.path() / "moved", dir.path() / "book");
  EXPECT_TRUE(notice->changed());
}
#endif

TEST(SdlRender, TheProblemsPanelCoversTheStageUntilItIsTakenAway) {
  SdlStage stage;
  stage.start(R"({"objects": [{"name": "Haikei01", "image": {"style": "background"}}]})");
  // Across the top of the stage, where it hides neither the text box nor the choices.
  const SDL_Color scene = stage.pixel(30, 30);
  const SDL_Color below = stage.pixel(800, 800);
  stage.renderer->showPanel({"The changed files are not taken:", "1_MTR.csv:123: Kyara1: not a number"});
  stage.frames(1);
  EXPECT_TRUE(stage.renderer->panelShown());
  const SDL_Color panel = stage.pixel(30, 30);
  EXPECT_FALSE(near(panel, scene, 20));
  EXPECT_GT(panel.r, panel.g + 40);  // the panel's dark red, whatever the scene's colour
  EXPECT_TRUE(near(stage.pixel(800, 800), below));

  stage.renderer->showPanel({});
  stage.frames(1);
  EXPECT_FALSE(stage.renderer->panelShown());
  EXPECT_TRUE(near(stage.pixel(30, 30), scene));
}

// Warnings go below the problems, in amber; a click finds the panel wherever either is drawn.
TEST(SdlRender, TheProblemsPanelShowsWarningsApartAndKnowsWhereItLies) {
  SdlStage stage;
  stage.start(R"({"objects": [{"name": "Haikei01", "image": {"style": "background"}}]})");
  stage.renderer->showPanel({}, {"The book is taken, with warnings:", "1_MTR.csv:123: warning: MainText"});
  stage.frames(1);
  EXPECT_TRUE(stage.renderer->panelShown());
  const SDL_Color warning = stage.pixel(30, 30);
  EXPECT_GT(warning.r, warning.b + 40);
  EXPECT_GT(warning.g, warning.b + 30);  // amber, not the problems' red
  EXPECT_TRUE(stage.renderer->panelCovers({-750, 420}));
  EXPECT_FALSE(stage.renderer->panelCovers({0, -300}));

  // A long line wraps, and the warnings move down below the problems.
  std::string longLine = "1_MTR.csv:52: ";
  for (int i = 0; i < 6; ++i) longLine += "ぼくは朝から、坂の下の花火工房を訪ねた。";
  stage.renderer->showPanel({"The changed files are not taken:", longLine}, {"Its warnings:"});
  stage.frames(1);
  const SDL_Color problems = stage.pixel(30, 30);
  EXPECT_GT(problems.r, problems.g + 40);
  EXPECT_TRUE(stage.renderer->panelCovers({-750, 450 - 20 - 4 * 30}));

  stage.renderer->showPanel({}, {});
  stage.frames(1);
  EXPECT_FALSE(stage.renderer->panelShown());
  EXPECT_FALSE(stage.renderer->panelCovers({-750, 420}));
}

TEST(SdlRender, ForgottenPicturesAreReadAgainFromTheirFiles) {
  SdlStage stage;
  auto paint = [&](Uint8 r, Uint8 g, Uint8 b) {
    platform::sdl::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, r, g, b, 255));
    ASSERT_EQ(IMG_SavePNG(picture.get(), (stage.content.dir() / "assets" / "Bg.png").c_str()), 0);
  };
  std::filesystem::create_directories(stage.content.dir() / "assets");
  paint(200, 30, 40);
  stage.start(R"({"objects": [{"name": "Bg", "image": {"style": "background"}}]})");
  EXPECT_TRUE(near(stage.pixel(800, 450), SDL_Color{200, 30, 40, 255}));

  paint(20, 160, 60);
  stage.frames(1);
  EXPECT_TRUE(near(stage.pixel(800, 450), SDL_Color{200, 30, 40, 255}));  // kept until told
  stage.renderer->forgetPictures();
  stage.frames(1);
  EXPECT_TRUE(near(stage.pixel(800, 450), SDL_Color{20, 160, 60, 255}));
}

TEST(SdlAudio, ForgottenSoundsAreReadAgainFromTheirFiles) {
  testing_support::TempDir dir;
  platform::headless::RecordingLog log;
  platform::sdl::SdlAudio audio(log, dir.path());
  if (!audio.deviceOpen()) GTEST_SKIP() << "no dummy audio device";
  auto write = [&](std::size_t samples) {
    const std::vector<std::uint8_t> bytes = sound::wav(std::vector<std::int16_t>(samples, 1000));
    testing_support::writeFile(dir.path() / "SE01.wav",
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  };
  write(4000);
  const Uint32 before = audio.chunk("SE01", platform::SoundKind::Effect)->alen;
  write(8000);
  EXPECT_EQ(audio.chunk("SE01", platform::SoundKind::Effect)->alen, before);  // kept until told
  audio.forgetFiles();
  EXPECT_EQ(audio.chunk("SE01", platform::SoundKind::Effect)->alen, 2 * before);
}

}  // namespace
}  // namespace sdl_testing
