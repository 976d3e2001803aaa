// What the window shows: placement on the canvas, tints, art files, placeholders, bars and text.
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/engine.h"
#include "platform/letter_effects.h"
#include "platform/sdl/interface_style.h"
#include "platform/sdl/placeholder_art.h"
#include "platform/text_input.h"
#include "sdl_stage.h"
#include "support/fixture_book.h"

namespace sdl_testing {
namespace {

namespace art = platform::sdl::placeholder_art;

// A colour written out as SDL_Color{...} must be wrapped in parentheses when passed here, because
// the preprocessor would otherwise split it at its commas. Both arguments are evaluated again for
// the message on a failure.
#define EXPECT_COLOR(actual, expected)                                                \
  EXPECT_PRED2([](SDL_Color a, SDL_Color b) { return near(a, b); }, actual, expected) \
      << describe(actual) << " vs " << describe(expected)

constexpr SDL_Color kBlack{0, 0, 0, 255};

// The colour of the scene of a background that fills a 1600 × 900 window, at a window pixel.
SDL_Color sceneAt(const char* name, int x, int y) {
  return art::sceneColourAt(name, (static_cast<float>(x) + 0.5f) / 1600,
                            (static_cast<float>(y) + 0.5f) / 900);
}

TEST(SdlRender, APlaceholderBackgroundIsASceneOfItsOwnNameOverTheWholeCanvas) {
  SdlStage stage;
  stage.start(R"({"objects": [{"name": "Haikei01", "image": {"style": "background"}}]})");
  for (SDL_Point at : {SDL_Point{2, 2}, {1597, 2}, {800, 450}, {1597, 897}, {333, 611}})
    EXPECT_COLOR(stage.pixel(at.x, at.y), sceneAt("Haikei01", at.x, at.y)) << at.x << ", " << at.y;
  // Not one flat colour, and another name's scene is another.
  EXPECT_FALSE(near(sceneAt("Haikei01", 800, 20), sceneAt("Haikei01", 800, 880), 8));
  int alike = 0;
  for (int y = 50; y < 900; y += 100)
    for (int x = 50; x < 1600; x += 100)
      alike += near(sceneAt("Haikei01", x, y), sceneAt("Haikei02", x, y), 6);
  EXPECT_LT(alike, 16 * 9 / 2);
}

// Text over any scene reads: white letters keep the interface's contrast to every pixel of it.
TEST(SdlRender, EveryPlaceholderSceneIsDarkEnoughForWhiteLetters) {
  for (const char* name : {"Haikei01", "Haikei25", "bg", "Title1", "Title2", "GallaryHaikei", "HanaHaikei"}) {
    platform::sdl::SurfacePtr scene = art::scene(name);
    ASSERT_TRUE(scene);
    int lightest = 0;
    for (int y = 0; y < scene->h; ++y)
      for (int x = 0; x < scene->w; ++x) {
        SDL_Color c = pixelAt(*scene, x, y);
        lightest = std::max({lightest, static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)});
      }
    EXPECT_LE(lightest, 100) << name;  // below sRGB 100 every colour has at least 5:1 against white
  }
}

// A script's frames in the window: laid out for its taps, never drawn, so nothing piles up unshown.
TEST(SdlRender, HeldFramesAreLaidOutButNotDrawnAndTheFirstAfterIsDrawnWhole) {
  SdlStage stage;
  stage.start(R"({"objects": [{"name": "Haikei01", "image": {"style": "background"}},
    {"name": "Haikei02", "active": false, "image": {"style": "background"}}]})");
  stage.renderer->holdDrawing(true);
  stage.engine().find("Haikei01")->setActive(false);
  stage.engine().scene()->findAny("Haikei02")->setActive(true);
  stage.frames(1);
  EXPECT_FALSE(stage.renderer->drewLastFrame());
  EXPECT_TRUE(stage.renderer->drawn().areaOf(*stage.engine().find("Haikei02")));
  stage.renderer->holdDrawing(false);
  stage.frames(1);
  EXPECT_TRUE(stage.renderer->drewLastFrame());
  EXPECT_COLOR(stage.pixel(800, 450), sceneAt("Haikei02", 800, 450));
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
  // Canvas (x, y) is window (800 + x, 450 - y); 30 units below a card's top is inside its fill, clear of
  // the border.
  EXPECT_COLOR(stage.pixel(300, 450 - 70), sceneAt("Bg", 300, 450 - 70));
  EXPECT_COLOR(stage.pixel(300, 450), sceneAt("Bg", 300, 450));
  EXPECT_COLOR(stage.pixel(800, 450 - 70), kBlack);
  EXPECT_COLOR(stage.pixel(800, 450), kBlack);  // the name too is multiplied to black
  SDL_Color red = art::colorOf("Red");
  EXPECT_COLOR(stage.pixel(1300, 450 - 70), (SDL_Color{red.r, 0, 0, 255}));
  SDL_Color bgAt = sceneAt("Bg", 800, 750 - 70);
  EXPECT_COLOR(stage.pixel(800, 150 - 70), art::colorOf("Over"));
  EXPECT_COLOR(stage.pixel(800, 750 - 70), bgAt);
}

// Returns void because ASSERT_EQ needs a function without a result. A failed save leaves only this
// helper, marks the test as failed and lets the caller run on.
void writeArt(const SdlStage& stage, const std::string& name, SDL_Color colour) {
  std::filesystem::create_directories(stage.content.dir() / "assets");
  // One even colour looks the same at whatever size it is stretched to, so 8 by 8 pixels are
  // enough for any box.
  platform::sdl::SurfacePtr art(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(art.get(), nullptr, SDL_MapRGBA(art->format, colour.r, colour.g, colour.b, 255));
  ASSERT_EQ(IMG_SavePNG(art.get(), (stage.content.dir() / "assets" / (name + ".png")).c_str()), 0);
}

TEST(SdlRender, HalfATintsAlphaHalvesThePictureAndABlackCoverAtFullAlphaHidesIt) {
  SdlStage stage;
  constexpr SDL_Color kArt{200, 120, 60, 255};
  writeArt(stage, "Art", kArt);
  // Over the black the window is cleared to: left a picture at half opacity; in the middle and on the
  // right the same picture at full opacity under a black cover at half and at full opacity.
  stage.start(R"({"objects": [
    {"name": "Faded", "position": [-500, 0], "size": [300, 300], "image": {"picture": "Art", "tint": [1, 1, 1, 0.5]}},
    {"name": "Shaded", "position": [0, 0], "size": [300, 300], "image": {"picture": "Art"}},
    {"name": "Hidden", "position": [500, 0], "size": [300, 300], "image": {"picture": "Art"}},
    {"name": "HalfCover", "position": [0, 0], "size": [300, 300], "image": {"tint": [0, 0, 0, 0.5]}},
    {"name": "Cover", "position": [500, 0], "size": [300, 300], "image": {"tint": [0, 0, 0, 1]}}]})");
  // Half of (200, 120, 60). Fading the picture over black and laying half a black cover on the
  // full picture must give the same result: 200 * 0.5 + 0 * 0.5 = 100 in red either way. The
  // covers come later in the list, so they are drawn over the pictures.
  SDL_Color half{100, 60, 30, 255};
  EXPECT_COLOR(stage.pixel(300, 450), half);
  EXPECT_COLOR(stage.pixel(800, 450), half);
  EXPECT_COLOR(stage.pixel(1300, 450), kBlack);
  EXPECT_COLOR(stage.pixel(1300 - 200, 450), kBlack);  // beside them, nothing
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
  EXPECT_COLOR(stage.pixel(1100 - 30, 650 - 30), sceneAt("Bg", 1100 - 30, 650 - 30));
  EXPECT_COLOR(stage.pixel(400, 450), sceneAt("Bg", 400, 450));
}

TEST(SdlRender, TheFocusRingIsDrawnJustOutsideTheFocusedButtonAndNowhereWithoutAFocus) {
  SdlStage stage;
  stage.start(R"({"objects": [
    {"name": "Bg", "image": {"style": "background"}},
    {"name": "Go", "size": [200, 100], "image": {}, "button": {"handler": "Test.Tap"}}]})");
  // Go spans window x 700–900 and y 400–500; the ring lies 3 to 8 pixels outside it.
  const std::array<SDL_Point, 4> ring{{{800, 394}, {800, 505}, {694, 450}, {905, 450}}};
  for (SDL_Point p : ring) EXPECT_COLOR(stage.pixel(p.x, p.y), sceneAt("Bg", p.x, p.y));
  stage.engine().setFocused(stage.engine().find("Go"));
  stage.frames(1);
  for (SDL_Point p : ring) EXPECT_COLOR(stage.pixel(p.x, p.y), platform::sdl::interface_style::kFocusRing);
  EXPECT_COLOR(stage.pixel(800, 450), art::colorOf("Go"));
  EXPECT_COLOR(stage.pixel(800, 380), sceneAt("Bg", 800, 380));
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
  EXPECT_COLOR(stage.pixel(800 - 105, 450), sceneAt("Bg", 800 - 105, 450));
  std::size_t textures = stage.renderer->cachedTextures();
  stage.frames(10);
  EXPECT_EQ(stage.renderer->cachedTextures(), textures);
}

TEST(SdlRender, AWindowOfAnotherShapeShowsTheWholeCanvasBetweenBars) {
  SdlStage stage(1000, 1000);
  stage.start(R"({"objects": [{"name": "Bg", "image": {"style": "background"}}]})");
  // 1600×900 at 0.625 is 1000×562.5, centred: bars of about 219 pixels above and below.
  auto bg = [](int y) {
    return art::sceneColourAt("Bg", 0.5f, (static_cast<float>(y) + 0.5f - 218.75f) / 562.5f);
  };
  EXPECT_COLOR(stage.pixel(500, 100), kBlack);
  EXPECT_COLOR(stage.pixel(500, 215), kBlack);
  EXPECT_COLOR(stage.pixel(500, 224), bg(224));
  EXPECT_COLOR(stage.pixel(500, 500), bg(500));
  EXPECT_COLOR(stage.pixel(500, 776), bg(776));
  EXPECT_COLOR(stage.pixel(500, 785), kBlack);
  EXPECT_COLOR(stage.pixel(500, 900), kBlack);
}

// The columns and rows of a window region holding any near-white pixel, as text is drawn.
struct Ink {
  // Starts inside out, so the first bright pixel sets all four sides. If none is found, right
  // stays -1; callers check that before they use the other sides.
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

// The right and bottom bounds are left out of the search. Testing the weakest of the three
// channels keeps strongly coloured pixels from counting as text.
Ink inkIn(SdlStage& stage, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (SDL_Color c = stage.pixel(x, y); std::min({c.r, c.g, c.b}) > 160) {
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
  // Lines are 1.45 em apart, the letters in the middle of theirs.
  float leading = std::max(0.0f, 60 * 1.45f - stage.fonts->lineHeight(60)) / 2;
  EXPECT_NEAR(left.top, 550 + leading, 15);
  EXPECT_GT(left.bottom - left.top, 100);
}

// Typing past the end of a field moves its text left, so the last letter typed stays in view; text the
// game writes into the field (a message) is shown from its first letter, and its end is cut instead.
struct LongInput {
  const char* name;
  bool typed;
};

class SdlRenderInput : public testing::TestWithParam<LongInput> {};

TEST_P(SdlRenderInput, InputLongerThanItsFieldShowsTheEndOfWhatIsTypedAndTheStartOfWhatIsWritten) {
  const LongInput& input = GetParam();
  SdlStage stage;
  if (!stage.fonts->available()) GTEST_SKIP() << "no Japanese font on this machine";
  stage.start(R"({"objects": [{"name": "Field", "position": [0, 0], "size": [340, 64], "input": {}}]})");
  platform::GameObject* field = stage.engine().find("Field");
  // Letters that fill their squares, so that a cut one shows at the edge.
  std::u16string text(20, u'田');
  if (input.typed)
    field->getComponent<platform::TextInput>()->edit(text);
  else
    field->getComponent<platform::TextInput>()->text = text;
  stage.frames(1);
  auto area = stage.renderer->drawn().areaOf(*field);
  ASSERT_TRUE(area.has_value());
  SDL_FRect r = platform::sdl::toScreen(*area);
  // Inside the frame: typed, letters from the left edge (the first ones are cut) to a little before the
  // right edge, where the last one ends whole; written, the first letter after the field's padding.
  int left = static_cast<int>(r.x) + 4, right = static_cast<int>(r.x + r.w) - 4;
  int middle = static_cast<int>(r.y + r.h / 2);
  Ink ink = inkIn(stage, left, middle - 10, right, middle + 10);
  ASSERT_GE(ink.right, 0) << "nothing drawn";
  if (input.typed) {
    EXPECT_LT(ink.right, right - 4);
    EXPECT_GT(ink.right, right - 30);
    EXPECT_LT(ink.left, left + 8);
  } else {
    EXPECT_GT(ink.left, left + 4);
    EXPECT_LT(ink.left, left + 20);
  }
}

INSTANTIATE_TEST_SUITE_P(Text, SdlRenderInput,
                         testing::Values(LongInput{"Typed", true}, LongInput{"WrittenByTheGame", false}),
                         [](const testing::TestParamInfo<LongInput>& info) { return info.param.name; });

// The brightest red in a column range of a window row band.
int brightest(SdlStage& stage, int x0, int x1, int y0, int y1) {
  // The maximum picks the core of a stroke, where the letter covers the whole pixel. An average
  // would mix in soft edges and background and hide the letter's opacity.
  int most = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) most = std::max(most, static_cast<int>(stage.pixel(x, y).r));
  return most;
}

TEST(SdlRender, TheLetterOpacityEffectDrawsItsOneLetterFainter) {
  SdlStage stage;
  if (!stage.fonts->available()) GTEST_SKIP() << "no Japanese font on this machine";
  // Three 100-unit letters from canvas x -150: window columns 650–750, 750–850 and 850–950.
  stage.start(R"({"objects": [
    {"name": "Line", "position": [0, 0], "size": [300, 120], "text": {"text": "田田田", "size": 100}}]})");
  auto& fading = stage.engine().find("Line")->addComponent<platform::LetterOpacity>();
  fading.index = 1;
  fading.opacity = 64;
  stage.frames(1);
  int first = brightest(stage, 650, 750, 390, 510);
  int second = brightest(stage, 750, 850, 390, 510);
  int third = brightest(stage, 850, 950, 390, 510);
  EXPECT_GT(first, 240);
  // The same letter at full opacity on both sides, so equality can be exact: the effect must not
  // spill over to a neighbour.
  EXPECT_EQ(third, first);
  // Over black, brightness follows opacity: a stroke of 255 drawn at 64 of 255 comes out at 64,
  // give or take the rounding of the blend.
  EXPECT_NEAR(second, first * 64 / 255, 4);
}

TEST(SdlRender, AStoryPageShowsItsTextInTheTextBox) {
  SdlStage stage;
  if (!stage.fonts->available()) GTEST_SKIP() << "no Japanese font on this machine";
  testing_support::FixtureBook book;
  book.row(0, 0,
           {{"MainText", "夏祭りの夜、境内は人でいっぱいだった。"}, {"Haikei1", "bg05"}, {"Kyara1", 3101}});
  game::ProgramOptions options;
  // The scenes come from the game's own content, while the book is the one-row fixture written to
  // the stage's temporary content folder.
  options.contentDir = YAMI_CONTENT_DIR;
  options.book = book.write(stage.content.dir());
  options.startScene = "MainElse";
  stage.start(options);
  // The state exists only once the program has started, so it is set here and the scene is then
  // loaded again to begin with it.
  stage.program->state().Title.ProBool = true;
  stage.engine().loadScene("MainElse");
  stage.frames(150);  // long enough for every letter to be typed
  platform::GameObject* text = stage.engine().find("MainTextObj");
  ASSERT_NE(text, nullptr);
  auto box = stage.renderer->drawn().areaOf(*text);
  ASSERT_TRUE(box.has_value());
  // The recorded area is in canvas units and pixels are read in window units, so it is converted
  // before the search.
  SDL_FRect r = platform::sdl::toScreen(*box);
  // White strokes from the box's top, along a line of nineteen letters of at least 30 units each.
  Ink ink = inkIn(stage, static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.w),
                  static_cast<int>(r.y + r.h));
  ASSERT_GE(ink.right, 0) << "no text drawn in the text box";
  EXPECT_LT(ink.top - r.y, 60);
  // Nineteen letters at 30 or more span over 570 pixels, which only a line typed to its end and
  // not wrapped early can reach.
  EXPECT_GT(ink.right - ink.left, 19 * 30);
}

}  // namespace

// A letter the font has not is drawn as the font's missing-glyph box: the same box for any such letter,
// with ink (not left blank, not another picture's pixels), and the renderer names it with its text.
TEST(SdlRender, ALetterTheFontLacksIsDrawnAsItsMissingGlyphBox) {
  SdlStage stage;
  if (!stage.fonts->available()) GTEST_SKIP() << "no Japanese font on this machine";
  // No Japanese font has the two pictographs. Three 100-unit letters from canvas x -150.
  stage.start(R"({"objects": [
    {"name": "Line", "position": [0, 0], "size": [300, 120], "text": {"text": "🌸🍵田", "size": 100}}]})");
  auto cell = [&stage](int left) {
    std::vector<int> pixels;
    for (int y = 390; y < 510; ++y)
      for (int x = left; x < left + 100; ++x) pixels.push_back(stage.pixel(x, y).r);
    return pixels;
  };
  std::vector<int> flower = cell(650), tea = cell(750), field = cell(850);
  EXPECT_EQ(flower, tea);
  EXPECT_NE(flower, field);
  EXPECT_GT(brightest(stage, 650, 750, 390, 510), 200);
  const auto& missing = stage.renderer->missingLetters();
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing.at(U'\U0001F338').letter, "🌸 (U+1F338)");
  EXPECT_EQ(missing.at(U'\U0001F338').text, "🌸🍵田");
  const auto& lines = stage.log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "font: no 🌸 (U+1F338), in 「🌸🍵田」; drawn as the font's missing-glyph box"),
            1);
}

}  // namespace sdl_testing
