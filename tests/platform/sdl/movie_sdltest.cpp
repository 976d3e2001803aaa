// Movies on the stage: the picture at the movie's time, its sound through the mixer, and a placeholder
// card for a clip without a file that can be played.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/sdl/ffmpeg_library.h"
#include "platform/sdl/movie_decoder.h"
#include "platform/sdl/movie_sound.h"
#include "platform/sdl/placeholder_art.h"
#include "sdl_stage.h"
#include "support/files.h"
#include "test_movie.h"

namespace sdl_testing {
namespace {

namespace art = platform::sdl::placeholder_art;

// Plays small generated movies on a stage and judges them by window pixels, the number of live
// players and the log. A test puts its files into the stage's assets directory, starts a scene
// given as JSON, then steps frames of 1/60 s, and what it changes on an object is checked only
// after a further frame. Clips that cannot be played must show a card in a colour derived from the
// object's name and leave no player behind. The colour check reads its actual value again for the
// message when it fails.
#define EXPECT_COLOR_NEAR(actual, expected, tolerance)                                                     \
  EXPECT_PRED3([](SDL_Color a, SDL_Color b, int t) { return near(a, b, t); }, actual, expected, tolerance) \
      << describe(actual) << " vs " << describe(expected)

// Lossy pictures come back within a few steps of the colour they were made of.
constexpr int kCodecTolerance = 12;

// An existing directory is left as it is, so a test may call this for each file it writes.
std::filesystem::path assetsOf(const SdlStage& stage) {
  auto dir = stage.content.dir() / "assets";
  std::filesystem::create_directories(dir);
  return dir;
}

// Counts lines, not occurrences: a line with the text in it twice adds one.
int logLinesNaming(const SdlStage& stage, const std::string& text) {
  int count = 0;
  for (const auto& line : stage.log.lines())
    if (line.find(text) != std::string::npos) ++count;
  return count;
}

// The bright pixels of a band across the window's middle, as a fingerprint of the text drawn there.
std::vector<bool> inkAcrossTheMiddle(SdlStage& stage) {
  std::vector<bool> ink;
  // Every second pixel each way gives 30 rows of 300 samples. The band ends above y 540, where the
  // card's progress bar is read, so the bar cannot alter the fingerprint.
  for (int y = 420; y < 480; y += 2)
    for (int x = 500; x < 1100; x += 2) ink.push_back(stage.pixel(x, y).r > 200);
  return ink;
}

TEST(SdlMovie, ShowsThePictureAtItsTimeHoldsTheLastAndStartsOverWhenLooped) {
  SdlStage stage;
  auto colours = distinctColours();
  writeTestMovie(assetsOf(stage) / "Clip.mkv", {64, 36, 10, colours, false});
  stage.start(R"({"objects": [
    {"name": "Once", "position": [-400, 0], "size": [640, 360], "movie": {"clip": "Clip"}},
    {"name": "Round", "position": [400, 0], "size": [640, 360], "movie": {"clip": "Clip", "loop": true}}]})");
  // Both objects name the same clip, yet each has a player of its own, since one loops and the
  // other does not.
  ASSERT_EQ(stage.movies->playerCount(), 2u) << (stage.log.lines().empty() ? "" : stage.log.lines().back());

  // After n frames of 1/60 s a movie has played n/60 s: picture floor(n / 6) of ten a second.
  struct Case {
    int frames;
    int once;
    int round;
  };
  // The start counts as the first frame, so the first case steps no further. The later counts fall
  // inside a picture, not on its edge: 75 frames are 12.5 pictures, which is the held picture 9
  // for the one and 12 - 10 = 2 for the looped one.
  int ran = 1;
  for (Case c : {Case{1, 0, 0}, Case{33, 5, 5}, Case{57, 9, 9}, Case{75, 9, 2}, Case{130, 9, 1}}) {
    stage.frames(c.frames - ran);
    ran = c.frames;
    SCOPED_TRACE("after " + std::to_string(c.frames) + " frames");
    EXPECT_COLOR_NEAR(stage.pixel(400, 450), colours[static_cast<std::size_t>(c.once)], kCodecTolerance);
    EXPECT_COLOR_NEAR(stage.pixel(1200, 450), colours[static_cast<std::size_t>(c.round)], kCodecTolerance);
  }
  // Drawn over the object's box and nowhere else.
  EXPECT_COLOR_NEAR(stage.pixel(400 - 310, 450 - 170), colours[9], kCodecTolerance);
  // The box spans y 270 to 630: y 260 lies ten pixels above it, while the point checked before,
  // (90, 280), lies ten inside its left and top edges.
  EXPECT_COLOR_NEAR(stage.pixel(400, 450 - 190), (SDL_Color{0, 0, 0, 255}), 2);

  stage.engine().find("Once")->setActive(false);
  stage.frames(1);
  EXPECT_EQ(stage.movies->playerCount(), 1u);
  stage.engine().destroy(*stage.engine().find("Round"));
  stage.frames(1);
  EXPECT_EQ(stage.movies->playerCount(), 0u);
  EXPECT_COLOR_NEAR(stage.pixel(1200, 450), (SDL_Color{0, 0, 0, 255}), 2);
}

TEST(SdlMovie, ItsSoundIsDecodedForTheMixerAndStopsWithTheMovie) {
  SdlStage stage(1600, 900, StageSound::Mixer);
  if (!stage.mixer->deviceOpen()) GTEST_SKIP() << "no dummy audio device";
  auto file = assetsOf(stage) / "Song.mkv";
  writeTestMovie(file, {64, 36, 10, distinctColours(), true});

  std::string problem;
  auto ffmpeg = platform::sdl::FfmpegLibrary::open(platform::sdl::kFfmpegLibraries, problem);
  ASSERT_NE(ffmpeg, nullptr) << problem;
  // Decoded apart from the stage first, so that length and loudness can be measured without the
  // timing of an audio device.
  platform::sdl::MovieDecoder decoder(*ffmpeg, file, {44100, 2, AUDIO_S16SYS});
  ASSERT_TRUE(decoder.hasSound());
  std::vector<std::uint8_t> bytes;
  decoder.readSound(0.5, bytes);
  EXPECT_NEAR(decoder.soundTime(), 0.5, 0.05);
  // Two channels of two bytes make 4 bytes a sample frame, so half a second is 88,200 bytes.
  EXPECT_NEAR(static_cast<double>(bytes.size()) / 4 / 44100, decoder.soundTime(), 0.001);
  int loudest = 0;
  // Joins each pair low byte first; the cast brings the sign back, as 0x20 0xD1 gives -12000. The
  // bound on i + 1 keeps an empty or odd-sized buffer from being read past its end.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    loudest = std::max(loudest, std::abs(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8)));
  EXPECT_NEAR(loudest, 12000, 200);

  // Without a clip named, the object's own name finds Song.mkv.
  stage.start(R"({"objects": [{"name": "Song", "movie": {}}]})");
  const platform::sdl::MovieSound* sound = stage.movies->sound();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->trackCount(), 1u);
  // The device takes sound in real time, not in stage frames, so this waits in steps of 10 ms, at
  // most 40 of them, and stops at the first bytes played.
  for (int i = 0; i < 40 && sound->playedBytes() == 0; ++i) {
    SDL_Delay(10);
    stage.frames(1);
  }
  EXPECT_GT(sound->playedBytes(), 0u);
  stage.engine().find("Song")->setActive(false);
  stage.frames(1);
  EXPECT_EQ(sound->trackCount(), 0u);
  EXPECT_EQ(stage.movies->playerCount(), 0u);
}

TEST(SdlMovie, AClipWithoutAFileIsACardWithTheObjectsNameAndTheTimeItHasPlayed) {
  SdlStage stage;
  stage.start(R"({"objects": [{"name": "GRDED2", "movie": {}}]})");
  // Without a size the card fills the window, so opposite corners are read, clear of the name in
  // the middle.
  EXPECT_COLOR_NEAR(stage.pixel(5, 5), art::backgroundColorOf("GRDED2"), 2);
  EXPECT_COLOR_NEAR(stage.pixel(1594, 894), art::backgroundColorOf("GRDED2"), 2);
  // A missing file is an ordinary case and is not logged, unlike a broken one.
  EXPECT_EQ(logLinesNaming(stage, "GRDED2"), 0);
  if (!stage.fonts->available()) GTEST_SKIP() << "no Japanese font on this machine";
  std::vector<bool> atStart = inkAcrossTheMiddle(stage);
  EXPECT_GT(std::count(atStart.begin(), atStart.end(), true), 50) << "no name drawn";
  // Below the name, a bar fills as the movie plays: a minute of it without a length of its own.
  auto played = [&stage] {
    int lit = 0;
    // One row through the bar, 800 pixels wide when full.
    for (int x = 400; x < 1200; ++x) lit += stage.pixel(x, 450 + 90).r > 200 ? 1 : 0;
    return lit;
  };
  EXPECT_LE(played(), 2);
  stage.frames(600);  // 10 s of 60
  // 10 of 60 seconds fill a sixth of the bar, 133 pixels.
  EXPECT_NEAR(played(), 800 / 6, 4);
  // The name must stay as it was while the bar below it grows.
  EXPECT_EQ(inkAcrossTheMiddle(stage), atStart);
}

TEST(SdlMovie, ABrokenFileIsNamedInTheLogOnceAndShownAsItsCard) {
  SdlStage stage;
  testing_support::writeFile(assetsOf(stage) / "Broken.mp4", std::string(4096, '\x5a'));
  // Cut short, as a download that did not finish.
  auto whole = assetsOf(stage) / "Whole.mkv";
  writeTestMovie(whole, {64, 36, 10, distinctColours(), false});
  std::filesystem::resize_file(whole, 300);
  stage.start(R"({"objects": [
    {"name": "A", "position": [-400, 0], "size": [640, 360], "movie": {"clip": "Broken"}},
    {"name": "B", "position": [400, 0], "size": [640, 360], "movie": {"clip": "Whole"}}]})");
  // Read near the card's corner, 20 pixels inside, away from the name.
  EXPECT_COLOR_NEAR(stage.pixel(400 - 300, 450 - 160), art::backgroundColorOf("A"), 2);
  EXPECT_COLOR_NEAR(stage.pixel(1200 - 300, 450 - 160), art::backgroundColorOf("B"), 2);
  // Off and on again makes the stage meet the broken file a second time, which must bring the card
  // back without a second log line.
  stage.engine().find("A")->setActive(false);
  stage.frames(2);
  stage.engine().scene()->findAny("A")->setActive(true);
  stage.frames(2);
  EXPECT_COLOR_NEAR(stage.pixel(400 - 300, 450 - 160), art::backgroundColorOf("A"), 2);
  EXPECT_EQ(logLinesNaming(stage, "Broken.mp4"), 1) << testing::PrintToString(stage.log.lines());
  EXPECT_EQ(logLinesNaming(stage, "Whole.mkv"), 1) << testing::PrintToString(stage.log.lines());
  EXPECT_EQ(stage.movies->playerCount(), 0u);
}

TEST(SdlMovie, WithoutFfmpegEveryMovieIsItsCardAndTheLogSaysWhyOnce) {
  SdlStage stage;
  // Names no machine should have, so that loading fails even where FFmpeg is installed.
  const platform::sdl::FfmpegLibraryNames absent = {"libavutil-absent.so.0", "libswresample-absent.so.0",
                                                    "libswscale-absent.so.0", "libavcodec-absent.so.0",
                                                    "libavformat-absent.so.0"};
  stage.movies = std::make_unique<platform::sdl::SdlMovies>(stage.window->renderer(), assetsOf(stage),
                                                            stage.log, nullptr, absent);
  // The assignment above destroyed the stage's earlier movies, so the renderer has to be handed
  // the new ones before anything is drawn.
  stage.renderer->playMovies(stage.movies.get());
  writeTestMovie(assetsOf(stage) / "Clip.mkv", {64, 36, 10, distinctColours(), false});
  stage.start(R"({"objects": [
    {"name": "Card", "position": [0, 300], "size": [320, 180], "movie": {"clip": "NoFile"}},
    {"name": "A", "position": [-400, 0], "size": [640, 360], "movie": {"clip": "Clip"}, "active": false},
    {"name": "B", "position": [400, 0], "size": [640, 360], "movie": {"clip": "Clip"}, "active": false}]})");
  // A clip without a file needs no decoder, so nothing is looked for yet.
  EXPECT_EQ(logLinesNaming(stage, "FFmpeg"), 0) << testing::PrintToString(stage.log.lines());

  stage.engine().scene()->findAny("A")->setActive(true);
  stage.engine().scene()->findAny("B")->setActive(true);
  // Two clips over three frames give several occasions to report the failure, and one line must do
  // for all.
  stage.frames(3);
  EXPECT_COLOR_NEAR(stage.pixel(400 - 300, 450 - 160), art::backgroundColorOf("A"), 2);
  EXPECT_COLOR_NEAR(stage.pixel(1200 - 300, 450 - 160), art::backgroundColorOf("B"), 2);
  EXPECT_EQ(stage.movies->playerCount(), 0u);
  EXPECT_EQ(logLinesNaming(stage, "FFmpeg cannot be loaded (libavutil-absent.so.0"), 1)
      << testing::PrintToString(stage.log.lines());
  // Counted by the bare word as well, so that a second line worded differently would also be
  // noticed.
  EXPECT_EQ(logLinesNaming(stage, "FFmpeg"), 1) << testing::PrintToString(stage.log.lines());
}

}  // namespace
}  // namespace sdl_testing
