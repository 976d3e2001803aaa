// What the window draws again and what it keeps: frames drawn over the composed page, letters made at the
// window's scale and kept within a budget, placeholders made of small pictures, the pictures a scene
// leaves behind let go, and every texture made again on a renderer made anew.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <vector>

#include "platform/engine.h"
#include "platform/letter_effects.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/placeholder_art.h"
#include "platform/sdl/texture_rebuild.h"
#include "platform/text_label.h"
#include "sdl_stage.h"
#include "test_movie.h"

namespace sdl_testing {
namespace {

namespace art = platform::sdl::placeholder_art;
using platform::sdl::SurfacePtr;

// Every pixel of two captures of the window alike, but for those in `except`.
testing::AssertionResult sameWindow(const SDL_Surface* a, const SDL_Surface* b, SDL_Rect except = {}) {
  if (a == nullptr || b == nullptr) return testing::AssertionFailure() << "the window could not be read";
  if (a->w != b->w || a->h != b->h) return testing::AssertionFailure() << "sizes differ";
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < a->h; ++y) {
    const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; ++x) {
      SDL_Point p{x, y};
      if (SDL_PointInRect(&p, &except) == SDL_TRUE) continue;
      if (std::memcmp(rowA + 4 * x, rowB + 4 * x, 3) != 0 && differing++ == 0) firstX = x, firstY = y;
    }
  }
  if (differing == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differing << " pixels differ, the first at (" << firstX << ", "
                                     << firstY << ")";
}

// A page with a line to type over a background, a sprite, a translucent text box, a card that will
// slide and a text field (drawn clipped to its box).
constexpr const char* kTypedPage = R"({"objects": [
    {"name": "Bg", "image": {"style": "background"}},
    {"name": "Hero", "position": [-400, -60], "size": [420, 780], "image": {"style": "sprite"}},
    {"name": "Sliding", "position": [300, 150], "size": [300, 200], "image": {}},
    {"name": "Name", "position": [-500, 350], "size": [400, 60], "input": {"placeholder": "名前"}},
    {"name": "Box", "position": [0, -330], "size": [1560, 230], "image": {"tint": [0, 0, 0, 0.55]}},
    {"name": "Line", "position": [0, -330], "size": [1400, 190],
     "text": {"text": "夏祭りの夜、境内は人でいっぱいだった。", "size": 38}},
    {"name": "Menu", "position": [700, 400], "size": [180, 80], "image": {},
     "text": {"text": "メニュー", "size": 30, "align": "center"}}]})";

// Frame `frame` of the line being typed: a letter every three frames, each fading in over them; from the
// fifteenth the card slides to the right.
void typeFrame(platform::Engine& engine, int frame) {
  platform::GameObject& line = *engine.find("Line");
  auto* limit = line.getComponent<platform::LetterLimit>();
  if (limit == nullptr) limit = &line.addComponent<platform::LetterLimit>();
  auto* fading = line.getComponent<platform::LetterOpacity>();
  if (fading == nullptr) fading = &line.addComponent<platform::LetterOpacity>();
  limit->count = frame / 3 + 1;
  fading->index = frame / 3;
  fading->opacity = static_cast<std::uint8_t>(80 * (frame % 3 + 1));
  if (frame >= 15) engine.find("Sliding")->rect.position.x += 7.3f;
}

struct WindowSize {
  const char* name;
  int width;
  int height;
  friend void PrintTo(const WindowSize& size, std::ostream* os) { *os << size.name; }
};

class ComposedPage : public testing::TestWithParam<WindowSize> {};

// A line typed letter by letter over a page (with a text field, drawn clipped to its box), then a card
// sliding below the text: the game's renderer
// draws each frame over what it kept of the last, a second renderer draws the same frame whole, and the
// window shows the same pixels either way.
TEST_P(ComposedPage, EveryFrameLooksAsTheSameFrameDrawnWhole) {
  SdlStage stage(GetParam().width, GetParam().height);
  stage.start(kTypedPage);
  platform::sdl::SdlRenderer whole(stage.window->renderer(), *stage.fonts, stage.content.dir() / "assets",
                                   stage.log);
  SurfacePtr last = stage.window->capture();
  for (int frame = 0; frame < 30; ++frame) {
    typeFrame(stage.engine(), frame);
    stage.frames(1);
    EXPECT_GT(stage.renderer->reusedCommands(), 0u) << "frame " << frame << " was drawn whole";
    SurfacePtr drawn = stage.window->capture();
    whole.invalidate();
    whole.render(stage.engine());
    SurfacePtr reference = stage.window->capture();
    ASSERT_TRUE(sameWindow(drawn.get(), reference.get())) << "frame " << frame;
    SDL_Rect changed = stage.renderer->changedArea();
    EXPECT_TRUE(sameWindow(last.get(), drawn.get(), changed)) << "frame " << frame;
    if (frame > 0 && frame < 15) {
      EXPECT_LT(changed.w * changed.h, drawn->w * drawn->h / 8) << "frame " << frame;
    }
    last = std::move(drawn);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ComposedPage,
                         testing::Values(WindowSize{"TheCanvasSize", 1600, 900},
                                         WindowSize{"Smaller", 1280, 720},
                                         WindowSize{"SquareWithBars", 1000, 1000}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return info.param.name; });

using platform::sdl::KeptFrame;

struct Keeping {
  const char* name;
  KeptFrame kept;
  friend void PrintTo(const Keeping& keeping, std::ostream* os) { *os << keeping.name; }
};

class KeptWindow : public testing::TestWithParam<Keeping> {};

// Where the window keeps the frame it showed, a typing frame draws only where it changed (a mark painted
// into the window elsewhere stays), on the web without binding a render target, and the window then
// shows pixel for pixel what the composed page drawn over a whole copy of it shows.
TEST_P(KeptWindow, ATypingFrameDrawsOnlyWhereItChangedAndLooksAsTheComposedFrame) {
  SdlStage stage(1280, 720);
  stage.renderer->assumeKept(GetParam().kept);
  stage.start(kTypedPage);
  platform::sdl::SdlRenderer composed(stage.window->renderer(), *stage.fonts, stage.content.dir() / "assets",
                                      stage.log);
  composed.assumeKept(KeptFrame::Lost);
  SDL_Surface* surface = SDL_GetWindowSurface(stage.window->window());
  ASSERT_NE(surface, nullptr);
  const SDL_Rect mark{4, 4, 3, 3};  // the background's corner, which no frame changes
  for (int frame = 0; frame < 30; ++frame) {
    typeFrame(stage.engine(), frame);
    SDL_FillRect(surface, &mark, SDL_MapRGB(surface->format, 255, 0, 255));
    stage.frames(1);
    SurfacePtr drawn = stage.window->capture();
    ASSERT_TRUE(drawn);
    // The first frame follows the window's first events, which have it drawn whole; from the fifteenth
    // the card slides past the text field's clip, which may change what it clips anywhere.
    const bool typing = frame > 0 && frame < 15;
    const auto* marked = static_cast<const Uint8*>(drawn->pixels) + mark.y * drawn->pitch + 4 * mark.x;
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(marked), drawn->format, &r, &g, &b);
    if (typing) {
      EXPECT_TRUE(r == 255 && g == 0 && b == 255) << "frame " << frame << " was drawn whole";
      if (GetParam().kept == KeptFrame::Exact) {
        EXPECT_EQ(stage.renderer->targetSwitches(), 0u) << "frame " << frame;
      }
    }
    composed.render(stage.engine());
    SurfacePtr reference = stage.window->capture();
    ASSERT_TRUE(sameWindow(drawn.get(), reference.get(), mark)) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, KeptWindow,
                         testing::Values(Keeping{"SoftwareSurface", KeptFrame::Surface},
                                         Keeping{"ClippedExactly", KeptFrame::Exact}),
                         [](const testing::TestParamInfo<Keeping>& info) { return info.param.name; });

// A letter fading in at the bottom and the menu's label changing colour at the top right: the window is
// sent the two boxes, not one spanning the page, and nothing outside them differs from the last frame.
TEST(KeptSoftwareWindow, ChangesApartAreSentAsBoxesApart) {
  SdlStage stage(1280, 720);
  stage.start(kTypedPage);
  typeFrame(stage.engine(), 0);
  stage.frames(2);
  SurfacePtr last = stage.window->capture();
  typeFrame(stage.engine(), 1);
  stage.engine().find("Menu")->getComponent<platform::TextLabel>()->color = {1, 0.8f, 0.2f, 1};
  stage.frames(1);
  SurfacePtr drawn = stage.window->capture();
  const std::vector<SDL_Rect>& boxes = stage.renderer->changedBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  int changedPixels = 0;
  for (const SDL_Rect& box : boxes) changedPixels += box.w * box.h;
  EXPECT_LT(changedPixels, drawn->w * drawn->h / 20);
  for (const SDL_Rect& box : boxes) {
    SurfacePtr patched(SDL_DuplicateSurface(last.get()));
    SDL_Rect other = &box == &boxes[0] ? boxes[1] : boxes[0];
    // Outside both boxes the frames agree: copy the other box across and compare outside this one.
    SDL_BlitSurface(drawn.get(), &other, patched.get(), &other);
    EXPECT_TRUE(sameWindow(patched.get(), drawn.get(), box));
  }
}

TEST(SdlRender, LettersAreMadeAtTheSizeTheyHaveInTheWindow) {
  SdlStage stage(800, 450);
  if (!stage.fonts->available()) GTEST_SKIP() << "no Japanese font on this machine";
  stage.start(R"({"objects": [{"name": "Line", "size": [300, 120], "text": {"text": "田", "size": 100}}]})");
  EXPECT_TRUE(stage.renderer->glyphs().contains(U'田', 50));
  EXPECT_FALSE(stage.renderer->glyphs().contains(U'田', 100));
}

TEST(SdlGlyphCache, KeepsToItsBudgetForgettingTheLeastRecentlyDrawnButNeverWhatAFrameUses) {
  SdlStage stage;
  if (!stage.fonts->available()) GTEST_SKIP() << "no Japanese font on this machine";
  std::size_t three = 0;
  {
    platform::sdl::GlyphCache probe(stage.window->renderer(), *stage.fonts);
    for (char32_t letter : U"田中山") probe.get(letter, 40);
    three = probe.bytes();
  }
  ASSERT_GT(three, 0u);
  platform::sdl::GlyphCache cache(stage.window->renderer(), *stage.fonts, three);
  for (char32_t letter : std::u32string_view(U"田中山川森")) cache.get(letter, 40);
  cache.endFrame();
  EXPECT_EQ(cache.size(), 5u);  // all five were drawn by the frame

  cache.get(U'田', 40);
  cache.endFrame();
  EXPECT_LE(cache.bytes(), three);
  EXPECT_EQ(cache.size(), 3u);
  for (char32_t kept : std::u32string_view(U"田川森")) EXPECT_TRUE(cache.contains(kept, 40));
  for (char32_t forgotten : std::u32string_view(U"中山")) EXPECT_FALSE(cache.contains(forgotten, 40));
}

#define EXPECT_COLOR(actual, expected)                                                \
  EXPECT_PRED2([](SDL_Color a, SDL_Color b) { return near(a, b); }, actual, expected) \
      << describe(actual) << " vs " << describe(expected)

TEST(SdlRender, APlaceholderAsLargeAsTheCanvasIsDrawnFromSmallPictures) {
  SdlStage stage;
  stage.start(R"({"objects": [{"name": "Panel", "size": [1600, 900], "image": {}}]})");
  EXPECT_LT(stage.renderer->textureBytes(), std::size_t{1600 * 900 * 4 / 20});
  SDL_Color colour = art::colorOf("Panel");
  EXPECT_COLOR(stage.pixel(0, 0), (SDL_Color{0, 0, 0, 255}));  // outside the rounded corner
  EXPECT_COLOR(stage.pixel(2, 450), art::lighter(colour));     // the border
  EXPECT_COLOR(stage.pixel(800, 3), art::lighter(colour));
  EXPECT_COLOR(stage.pixel(200, 200), colour);
  EXPECT_COLOR(stage.pixel(1400, 700), colour);
}

// Multiplied to black at half opacity over white, a placeholder is one even grey, its name included: the
// name is part of the picture, not a second layer over it (which would show as a darker grey). SDL's fills
// and copies round a blend differently, hence the tolerance.
TEST(SdlRender, ATranslucentPlaceholderIsOnePictureWithItsNameInIt) {
  SdlStage stage;
  stage.start(R"({"objects": [
    {"name": "White", "image": {"style": "background", "colour": [1, 1, 1, 1]}},
    {"name": "A card with a long name", "position": [250, 250], "size": [900, 300],
     "image": {"tint": [0, 0, 0, 0.5]}},
    {"name": "Figure", "position": [-500, -60], "size": [420, 780],
     "image": {"style": "sprite", "tint": [0, 0, 0, 0.5]}}]})");
  struct Region {
    const char* what;
    int x0, y0, x1, y1;
  };
  // Card: window x 600–1500, y 50–350, corners of 25; the body of the figure: x 132–468 from y 444 down.
  for (Region region : {Region{"card", 630, 52, 1470, 348}, Region{"figure", 140, 460, 460, 898}}) {
    SDL_Color even = stage.pixel(region.x0, region.y0);
    EXPECT_NEAR(even.r, 128, 2) << region.what;
    int uneven = 0;
    for (int y = region.y0; y < region.y1; ++y)
      for (int x = region.x0; x < region.x1; ++x) uneven += near(stage.pixel(x, y), even) ? 0 : 1;
    EXPECT_EQ(uneven, 0) << region.what;
  }
}

TEST(SdlRender, PicturesOfASceneLeftAreLetGoUnlessTheNextOneDrawsThem) {
  SdlStage stage;
  stage.content.scene("Second", R"({"objects": [{"name": "Kept", "size": [300, 200], "image": {}}]})");
  stage.start(R"({"objects": [{"name": "Kept", "size": [300, 200], "image": {}},
    {"name": "Gone", "position": [0, 300], "size": [500, 200], "image": {}}]})");
  std::size_t first = stage.renderer->textureBytes();
  stage.engine().loadScene("Second");
  stage.frames(1);
  std::size_t second = stage.renderer->textureBytes();
  EXPECT_GT(second, 0u);
  EXPECT_LT(second, first);
  for (int visit = 0; visit < 3; ++visit) {
    stage.engine().loadScene("Start");
    stage.frames(1);
    EXPECT_EQ(stage.renderer->textureBytes(), first);
    stage.engine().loadScene("Second");
    stage.frames(1);
    EXPECT_EQ(stage.renderer->textureBytes(), second);
  }
}

// The GPU's context lost and given back (the browser's WebGL): the renderer is made anew, every texture
// of the old one let go first, and the next frame, though nothing on the stage changed, draws it whole
// as it was, from the art file, the font, the placeholders' drawing and the movie's picture.
TEST(SdlRender, ARendererMadeAnewDrawsTheStageAsItWasWithEveryTextureMadeAgain) {
  SdlStage stage;
  if (!stage.fonts->available()) GTEST_SKIP() << "no Japanese font on this machine";
  const auto assets = stage.content.dir() / "assets";
  std::filesystem::create_directories(assets / "bg");
  SurfacePtr art(SDL_CreateRGBSurfaceWithFormat(0, 160, 90, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_TRUE(art);
  for (int y = 0; y < 90; ++y) {
    SDL_Rect row{0, y, 160, 1};
    SDL_FillRect(art.get(), &row, SDL_MapRGBA(art->format, 40, static_cast<Uint8>(y * 2), 120, 255));
  }
  ASSERT_EQ(IMG_SavePNG(art.get(), (assets / "bg" / "Dusk.png").c_str()), 0) << IMG_GetError();
  writeTestMovie(assets / "Clip.mkv", {64, 36, 10, {SDL_Color{200, 40, 40, 255}}, false});
  stage.start(R"({"objects": [
    {"name": "Bg", "image": {"picture": "bg/Dusk"}},
    {"name": "Hero", "position": [-400, -60], "size": [420, 780], "image": {"style": "sprite"}},
    {"name": "Clip", "position": [450, 200], "size": [320, 180], "movie": {"clip": "Clip"}},
    {"name": "Box", "position": [0, -330], "size": [1560, 230], "image": {"tint": [0, 0, 0, 0.55]}},
    {"name": "Line", "position": [0, -330], "size": [1400, 190],
     "text": {"text": "夏祭りの夜、境内は人でいっぱいだった。", "size": 38}}]})");
  // A line being typed: the page under its last letter is kept composed in a texture too.
  auto& fading = stage.engine().find("Line")->addComponent<platform::LetterOpacity>();
  fading.index = 8;
  for (int frame = 0; frame < 4; ++frame) {
    fading.opacity = static_cast<std::uint8_t>(60 * (frame + 1));
    stage.frames(1);
  }
  ASSERT_GT(stage.renderer->reusedCommands(), 0u) << "no page was composed";
  SurfacePtr before = stage.window->capture();
  ASSERT_GT(stage.renderer->cachedTextures(), 0u);
  ASSERT_GT(stage.renderer->glyphs().size(), 0u);

  platform::sdl::remakeRenderer(*stage.window, *stage.renderer, stage.movies.get());
  EXPECT_EQ(stage.renderer->cachedTextures(), 0u);
  EXPECT_EQ(stage.renderer->glyphs().size(), 0u);
  // Whatever the window held before is no picture of the stage.
  SDL_SetRenderDrawColor(stage.window->renderer(), 0, 0, 0, 255);
  SDL_RenderClear(stage.window->renderer());
  stage.frames(1);
  EXPECT_TRUE(stage.renderer->drewLastFrame());
  SurfacePtr after = stage.window->capture();
  EXPECT_TRUE(sameWindow(before.get(), after.get()));
  EXPECT_GT(stage.renderer->cachedTextures(), 0u);
  EXPECT_GT(stage.renderer->glyphs().size(), 0u);

  // And it goes on as before: the letter's next step is drawn over the page composed again.
  fading.opacity = 255;
  stage.frames(1);
  EXPECT_GT(stage.renderer->reusedCommands(), 0u);
}

}  // namespace
}  // namespace sdl_testing
