// A window taller than wide lays a page with a frame out upright: the parts of the frame are drawn where
// the layout places them, and a click or a tap lands on what is drawn under it, through the same
// placement, not on what the canvas would have put there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/letter_effects.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/text_label.h"
#include "sdl_stage.h"

namespace sdl_testing {
namespace {

// The text window with a button on it, the メニュー button at the canvas's top right, and a button of
// the stage's own where the canvas letterboxed upright would have drawn the menu.
constexpr const char* kScene = R"({"objects": [
  {"name": "Bg", "size": [1600, 900], "image": {"colour": [0.2, 0.6, 0.2, 1]}},
  {"name": "Behind", "position": [700, 400], "size": [180, 80], "button": {"handler": "Test.Tap"}},
  {"name": "TextGamen", "frame": "text", "position": [0, -254], "size": [1512, 304],
   "image": {"colour": [0, 0, 0.8, 1]}, "children": [
    {"name": "InBox", "position": [0, 0], "size": [400, 100], "button": {"handler": "Test.Tap"}}]},
  {"name": "Menu", "frame": "menu", "position": [700, 400], "size": [180, 80],
   "image": {"colour": [0.9, 0.1, 0.1, 1]}, "button": {"handler": "Test.Tap"}}]})";

// Where a box of the canvas, drawn in part `slot`, lies in the window's pixels (one to a CSS pixel).
SDL_Point drawnCentre(const platform::sdl::SdlRenderer& renderer, platform::FrameSlot slot,
                      const platform::CanvasRect& box, int windowWidth) {
  const platform::PageLayout& layout = renderer.layout();
  const platform::Vec2 c = layout.placement(slot).apply(box.centre);
  const float scale = static_cast<float>(windowWidth) / layout.size().x;
  return {static_cast<int>((c.x + 800) * scale), static_cast<int>((450 - c.y) * scale)};
}

TEST(UprightWindow, ClicksAndTapsLandOnWhatIsDrawnWhereThePartsArePlaced) {
  Tapper::pressed().clear();
  SdlStage stage(390, 844);
  stage.start(kScene);
  stage.frames(1);
  ASSERT_TRUE(stage.renderer->layout().upright());
  const SDL_Point menu =
      drawnCentre(*stage.renderer, platform::FrameSlot::Menu, {{700, 400}, {180, 80}}, 390);
  const SDL_Point box = drawnCentre(*stage.renderer, platform::FrameSlot::Text, {{0, -254}, {400, 100}}, 390);
  EXPECT_GT(menu.y, 844 * 2 / 3) << "the menu at the bottom";
  EXPECT_GT(box.y, 390 * 9 / 16) << "the text window under the stage";
  SDL_Color red = stage.pixel(menu.x, menu.y);
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g, 60);

  stage.click(menu.x, menu.y);
  stage.click(box.x, box.y);
  // Where the canvas letterboxed would draw the menu: the stage's own button, under the stage's strip.
  stage.click(static_cast<int>((700 + 800) * 390 / 1600.0f), static_cast<int>((450 - 400) * 390 / 1600.0f));
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.x = static_cast<float>(menu.x) / 390;
  e.tfinger.y = static_cast<float>(menu.y) / 844;
  stage.send(e);
  e.type = SDL_FINGERUP;
  stage.send(e);
  EXPECT_EQ(Tapper::pressed(), (std::vector<std::string>{"Menu", "InBox", "Behind", "Menu"}));
}

// Upright, a story line of the canvas's width no longer fits the text window at its larger letters: it
// is drawn broken again, and a reveal of the first 25 letters shows those 25, whatever the breaks.
TEST(UprightWindow, AStoryTextIsBrokenAgainForItsBoxAndRevealedByTheSameLetters) {
  SdlStage stage(390, 844);
  stage.start(R"({"objects": [
    {"name": "TextGamen", "frame": "text", "position": [0, -254], "size": [1512, 304],
     "image": {"colour": [0, 0, 0, 1]}, "children": [
      {"name": "MainTextObj", "position": [-20, 0], "size": [1400, 232], "text": {"size": 40},
       "components": [{"type": "LineBreakingText", "text": "あああああああああああああああああああああああああああああああ"}]}]}]})");
  platform::GameObject* text = stage.engine().find("MainTextObj");
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->getComponent<platform::TextLabel>()->text.find(u'\n'), std::u16string::npos)
      << "one line on the canvas";
  text->addComponent<platform::LetterLimit>().count = 25;
  stage.frames(1);
  const platform::PagePlacement& p = stage.renderer->layout().placement(platform::FrameSlot::Text);
  ASSERT_TRUE(p.breaksAnew());
  const float pixels = 390 / 1600.0f;  // window pixels per page unit
  const float advance = 40 * p.letters * pixels;
  const platform::CanvasRect box = p.apply({{-20, -254}, {1400, 232}});
  const int left = static_cast<int>((box.left() + 800) * pixels),
            top = static_cast<int>((450 - box.top()) * pixels);
  // The rightmost lit pixel of each line of letters, from the box's top down.
  std::vector<int> rightmost;
  bool inLine = false;
  for (int y = top; y < 844; ++y) {
    int right = -1;
    for (int x = left; x < 390; ++x)
      if (SDL_Color c = stage.pixel(x, y); c.r > 160 && c.g > 160 && c.b > 160) right = x;
    if (right >= 0 && !inLine) rightmost.push_back(right);
    if (right >= 0 && inLine) rightmost.back() = std::max(rightmost.back(), right);
    inLine = right >= 0;
  }
  ASSERT_EQ(rightmost.size(), 2u) << "drawn on two lines, the second one part of the way";
  const float second = static_cast<float>(rightmost[1] - left) / advance;
  const float first = static_cast<float>(rightmost[0] - left) / advance;
  const int perLine = static_cast<int>(std::ceil(first));
  EXPECT_LE(static_cast<float>(perLine) * advance, 390 - static_cast<float>(left)) << "the first line fits";
  EXPECT_GT(second, static_cast<float>(25 - perLine - 1));
  EXPECT_LE(second, static_cast<float>(25 - perLine));
}

TEST(UprightWindow, ASidewaysWindowDrawsEveryPartWhereTheCanvasPutsIt) {
  Tapper::pressed().clear();
  SdlStage stage(800, 450);
  stage.start(kScene);
  stage.frames(1);
  EXPECT_FALSE(stage.renderer->layout().upright());
  stage.click((700 + 800) / 2, (450 - 400) / 2);
  EXPECT_EQ(Tapper::pressed(), (std::vector<std::string>{"Menu"}));
  SDL_Color red = stage.pixel((700 + 800) / 2, (450 - 400) / 2);
  EXPECT_GT(red.r, 200);
}

}  // namespace
}  // namespace sdl_testing
