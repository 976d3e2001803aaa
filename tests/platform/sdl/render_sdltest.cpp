// What the window shows: placement on the canvas, tints, art files, placeholders, bars and text.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/sdl/placeholder_art.h"
#include "sdl_stage.h"

namespace sdl_testing {
namespace {

namespace art = platform::sdl::placeholder_art;

#define EXPECT_COLOR(actual, expected)                                                \
  EXPECT_PRED2([](SDL_Color a, SDL_Color b) { return near(a, b); }, actual, expected) \
      << describe(actual) << " vs " << describe(expected)

constexpr SDL_Color kBlack{0, 0, 0, 255};

TEST(SdlRender, APlaceholderBackgroundFillsTheCanvasInTheColourOfItsName) {
  SdlStage stage;
  stage.start(R"({"objects": [{"name": "Haikei01", "image": {"style": "background"}}]})");
  SDL_Color expected = art::backgroundColorOf("Haikei01");
  EXPECT_COLOR(stage.pixel(2, 2), expected);
  EXPECT_COLOR(stage.pixel(1597, 2), expected);
  EXPECT_COLOR(stage.pixel(800, 450), expected);
  EXPECT_COLOR(stage.pixel(1597, 897), expected);
  EXPECT_FALSE(near(art::backgroundColorOf("Haikei01"), art::backgroundColorOf("Haikei02")));
}

TEST(SdlRender, TheTintMultipliesThePictureAndItsAlphaIsItsOpacity) {
  SdlStage stage;
  stage.start(R"({"objects": [
    {"name": "Bg", "image": {"style": "background"}},
    {"name": "Hidden", "position": [-500, 0], "size": [300, 200], "image": {"tint": [1, 1, 1, 0]}},
    {"name": "Dark", "position": [0, 0], "size": [300, 200], "image": {"tint": [0, 0, 0, 1]}},
    {"name": "Red", "position": [500, 0], "size": [300, 200], "image": {"tint": [1, 0, 0, 1]}},
    {"name": "Over", "position": [0, 300], "size": [300, 200], "image": {"tint": [1, 1, 1, 5]}},
    {"name": "Below", "position": [0, -300], "size": [300, 200], "image": {"tint": [1, 1, 1, -2]}}]})");
  SDL_Color bg = art::backgroundColorOf("Bg");
  // Canvas (x, y) is window (800 + x, 450 - y); 30 units below a card's top is inside its fill, clear of
  // the border and of the name in the middle.
  EXPECT_COLOR(stage.pixel(300, 450 - 70), bg);
  EXPECT_COLOR(stage.pixel(300, 450), bg);
  EXPECT_COLOR(stage.pixel(800, 450 - 70), kBlack);
  EXPECT_COLOR(stage.pixel(800, 450), kBlack);  // the name too is multiplied to black
  SDL_Color red = art::colorOf("Red");
  EXPECT_COLOR(stage.pixel(1300, 450 - 70), (SDL_Color{red.r, 0, 0, 255}));
  EXPECT_COLOR(stage.pixel(800, 150 - 70), art::colorOf("Over"));
  EXPECT_COLOR(stage.pixel(800, 750 - 70), bg);
}

TEST(SdlRender, ChildrenSitRelativeToTheirParentsCentreWithYUpAndOnlyActiveObjectsAreDrawn) {
  SdlStage stage;
  stage.start(R"({"objects": [
    {"name": "Bg", "image": {"style": "background"}},
    {"name": "Parent", "position": [200, 100], "children": [
      {"name": "Child", "position": [100, 100], "size": [100, 100], "image": {}}]},
    {"name": "Off", "active": false, "position": [-400, 0], "size": [100, 100], "image": {}}]})");
  // Child centre: canvas (300, 200) → window (1100, 250).
  EXPECT_COLOR(stage.pixel(1100 - 30, 250 - 30), art::colorOf("Child"));
  EXPECT_COLOR(stage.pixel(1100 - 30, 650 - 30), art::backgroundColorOf("Bg"));
  EXPECT_COLOR(stage.pixel(400, 450), art::backgroundColorOf("Bg"));
}

TEST(SdlRender, AnArtFileIsDrawnInPlaceOfThePlaceholderAndTexturesAreMadeOnce) {
  SdlStage stage;
  std::filesystem::create_directories(stage.content.dir() / "assets" / "ev");
  platform::sdl::SurfacePtr art(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(art.get(), nullptr, SDL_MapRGBA(art->format, 200, 30, 40, 255));
  ASSERT_EQ(IMG_SavePNG(art.get(), (stage.content.dir() / "assets" / "ev" / "Red.png").c_str()), 0);
  stage.start(R"({"objects": [
    {"name": "Bg", "image": {"style": "background"}},
    {"name": "Event", "size": [200, 200], "image": {"picture": "ev/Red"}},
    {"name": "Card", "position": [500, 0], "size": [200, 200], "image": {}},
    {"name": "Label", "position": [-500, 0], "size": [400, 60], "text": {"text": "テスト", "size": 30}}]})");
  EXPECT_COLOR(stage.pixel(800, 450), (SDL_Color{200, 30, 40, 255}));
  EXPECT_COLOR(stage.pixel(800 - 95, 450 - 95), (SDL_Color{200, 30, 40, 255}));
  EXPECT_COLOR(stage.pixel(800 - 105, 450), art::backgroundColorOf("Bg"));
  std::size_t textures = stage.renderer->cachedTextures();
  stage.frames(10);
  EXPECT_EQ(stage.renderer->cachedTextures(), textures);
}

TEST(SdlRender, AWindowOfAnotherShapeShowsTheWholeCanvasBetweenBars) {
  SdlStage stage(1000, 1000);
  stage.start(R"({"objects": [{"name": "Bg", "image": {"style": "background"}}]})");
  // 1600×900 at 0.625 is 1000×562.5, centred: bars of about 219 pixels above and below.
  SDL_Color bg = art::backgroundColorOf("Bg");
  EXPECT_COLOR(stage.pixel(500, 100), kBlack);
  EXPECT_COLOR(stage.pixel(500, 215), kBlack);
  EXPECT_COLOR(stage.pixel(500, 224), bg);
  EXPECT_COLOR(stage.pixel(500, 500), bg);
  EXPECT_COLOR(stage.pixel(500, 776), bg);
  EXPECT_COLOR(stage.pixel(500, 785), kBlack);
  EXPECT_COLOR(stage.pixel(500, 900), kBlack);
}

// The columns and rows of a window region holding any bright pixel.
struct Ink {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

Ink inkIn(SdlStage& stage, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (stage.pixel(x, y).r > 128) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

TEST(SdlRender, TextIsDrawnInTheJapaneseFontAlignedInItsBox) {
  SdlStage stage;
  if (!stage.fonts->available()) GTEST_SKIP() << "no Japanese font on this machine";
  EXPECT_FLOAT_EQ(stage.fonts->advance(U'あ', 40), 40);
  EXPECT_LT(stage.fonts->advance(U'a', 40), 30);
  EXPECT_GT(stage.fonts->lineHeight(40), 35);
  stage.start(R"({"objects": [
    {"name": "Centred", "position": [0, 200], "text": {"text": "あいう", "size": 80, "align": "center"}},
    {"name": "Left", "position": [0, -200], "size": [1000, 200], "text": {"text": "あ\nい", "size": 60}}]})");
  Ink centred = inkIn(stage, 0, 100, 1600, 400);
  ASSERT_GE(centred.right, 0) << "nothing drawn";
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 800, 12);
  EXPECT_GT(centred.right - centred.left, 200);  // three 80-unit letters

  // Box: window x 300..1300, y 550..750, text from its top left; two lines.
  Ink left = inkIn(stage, 0, 500, 1600, 900);
  ASSERT_GE(left.right, 0) << "nothing drawn";
  EXPECT_NEAR(left.left, 300, 12);
  EXPECT_LT(left.right, 300 + 70);
  EXPECT_NEAR(left.top, 550, 15);
  EXPECT_GT(left.bottom - left.top, 100);
}

}  // namespace
}  // namespace sdl_testing
