// The page laid out for the window's shape: sideways the canvas as ever, upright a column whose text
// window, メニュー button and quick menu are drawn large enough to read and to press, and a tap on what
// is drawn maps back to the canvas place it was drawn from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/page_layout.h"
#include "support/engine_world.h"

namespace {

using platform::CanvasRect;
using platform::FrameBoxes;
using platform::FrameSlot;
using platform::PageLayout;
using platform::PagePlacement;
using platform::Vec2;

// The story stage's parts as its scene places them: the text window, the メニュー button and the
// quick menu's row of seven buttons at the text window's lower right.
const CanvasRect kTextBox{{0, -254}, {1512, 304}};
const CanvasRect kMenu{{700, 400}, {180, 80}};
const CanvasRect kQuickRow{{301, -380}, {818, 40}};

FrameBoxes storyPage() {
  FrameBoxes boxes;
  boxes.boxes[static_cast<std::size_t>(FrameSlot::Text)] = kTextBox;
  boxes.boxes[static_cast<std::size_t>(FrameSlot::Menu)] = kMenu;
  boxes.boxes[static_cast<std::size_t>(FrameSlot::Quick)] = kQuickRow;
  boxes.framed = true;
  return boxes;
}

// A phone held upright: 390×844 CSS pixels at a device scale of 3.
constexpr float kRatio = 3;
constexpr Vec2 kPhone{390, 844};
const PageLayout kUpright = PageLayout::forWindow(kPhone.x * kRatio, kPhone.y* kRatio, kRatio, storyPage());
// Page units per CSS pixel, upright.
const float kUnit = PageLayout::kCanvas.x / kPhone.x;

// A page box in CSS pixels from the page's top left.
struct CssBox {
  float left, top, width, height;
};
CssBox css(const CanvasRect& page) {
  return {(page.left() + PageLayout::kCanvas.x / 2) / kUnit, (PageLayout::kCanvas.y / 2 - page.top()) / kUnit,
          page.size.x / kUnit, page.size.y / kUnit};
}

struct SidewaysCase {
  std::string name;
  Vec2 window;
  float ratio;
  bool framed;
};

class Sideways : public testing::TestWithParam<SidewaysCase> {};

TEST_P(Sideways, EveryPartIsDrawnWhereTheCanvasPutsIt) {
  const SidewaysCase& c = GetParam();
  FrameBoxes boxes = storyPage();
  boxes.framed = c.framed;
  if (!c.framed) boxes.boxes = {};
  const PageLayout layout = PageLayout::forWindow(c.window.x, c.window.y, c.ratio, boxes);
  EXPECT_FALSE(layout.upright());
  EXPECT_EQ(layout.size(), PageLayout::kCanvas);
  for (FrameSlot slot :
       {FrameSlot::Stage, FrameSlot::Text, FrameSlot::Menu, FrameSlot::Quick, FrameSlot::Panel})
    EXPECT_TRUE(layout.placement(slot).identity()) << static_cast<int>(slot);
  EXPECT_EQ(layout, PageLayout());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Sideways,
    testing::Values(SidewaysCase{"PhoneSideways", {844 * 3, 390 * 3}, 3, true},
                    SidewaysCase{"DesktopWindow", {1280, 720}, 1, true},
                    SidewaysCase{"SquareWindow", {900, 900}, 1, true},
                    // The title, the gallery: no part of the page frame, the stage letterboxed upright too.
                    SidewaysCase{"UprightWithoutAFrame", {390 * 3, 844 * 3}, 3, false}),
    [](const testing::TestParamInfo<SidewaysCase>& info) { return info.param.name; });

TEST(Upright, TheStageFillsTheWidthOnTopAndThePageIsAsTallAsTheWindow) {
  ASSERT_TRUE(kUpright.upright());
  EXPECT_EQ(kUpright.size().x, PageLayout::kCanvas.x);
  EXPECT_NEAR(kUpright.size().y / kUnit, kPhone.y, 1);
  EXPECT_TRUE(kUpright.placement(FrameSlot::Stage).identity());
}

TEST(Upright, TheTextBoxIsDrawnAtTheFullWidthBelowTheStageWithItsTextReadable) {
  const PagePlacement& text = kUpright.placement(FrameSlot::Text);
  const CssBox drawn = css(text.apply(kTextBox));
  EXPECT_NEAR(drawn.left, 0, 0.01);
  EXPECT_NEAR(drawn.width, kPhone.x, 0.01);
  EXPECT_GE(drawn.top, kPhone.x * 9 / 16) << "under the stage";
  const CssBox bar = css(*kUpright.region(FrameSlot::Quick));
  EXPECT_LE(drawn.top + drawn.height, bar.top) << "above the quick menu";
  // The story's 40-unit letters, drawn at the text window's letter scale.
  EXPECT_GE(40 * text.letters / kUnit, 16);
  EXPECT_TRUE(text.breaksAnew()) << "a line of the canvas's width does not fit: the text is broken again";
}

TEST(Upright, TheMenuButtonAndTheQuickMenuAreInTheBottomThirdAndAThumbTall) {
  const CssBox menu = css(kUpright.placement(FrameSlot::Menu).apply(kMenu));
  EXPECT_GE(menu.top, kPhone.y * 2 / 3);
  EXPECT_GE(menu.height, 44);
  EXPECT_LE(menu.left + menu.width, kPhone.x);
  const PagePlacement& quick = kUpright.placement(FrameSlot::Quick);
  const CssBox row = css(quick.apply(kQuickRow));
  EXPECT_GE(row.top, kPhone.y * 2 / 3);
  EXPECT_LE(row.top + row.height, kPhone.y);
  // Each of the row's 40-unit-tall buttons, as drawn.
  EXPECT_GE(40 * quick.scale.y / kUnit, 44);
  EXPECT_LE(row.left, 8.01);
  EXPECT_GE(row.width, kPhone.x - 16.01) << "the row spans the page";
  // The labels keep their shape: letters no larger than either way the plates are stretched.
  EXPECT_LE(quick.letters, std::min(quick.scale.x, quick.scale.y));
}

TEST(Upright, ATapWhereAPartIsDrawnMapsBackToItsPlaceOnTheCanvas) {
  for (FrameSlot slot : {FrameSlot::Text, FrameSlot::Menu, FrameSlot::Quick}) {
    const PagePlacement& p = kUpright.placement(slot);
    for (Vec2 point : {kTextBox.centre, kMenu.centre, Vec2{-700, -150}, Vec2{780, 430}}) {
      const Vec2 back = p.unapply(p.apply(point));
      EXPECT_NEAR(back.x, point.x, 0.01);
      EXPECT_NEAR(back.y, point.y, 0.01);
    }
  }
  // The menu's drawn centre is where the button's canvas centre is drawn, and holds the tap.
  const PagePlacement& menu = kUpright.placement(FrameSlot::Menu);
  const CanvasRect drawn = menu.apply(kMenu);
  EXPECT_TRUE(drawn.contains(menu.apply(kMenu.centre)));
  EXPECT_TRUE(kMenu.contains(menu.unapply(drawn.centre)));
  EXPECT_FALSE(kMenu.contains(menu.unapply(Vec2{drawn.centre.x, drawn.top() + 5})));
}

TEST(Upright, APanelCoversTheWholePageAndOneSlidOutOfViewStaysOut) {
  FrameBoxes boxes = storyPage();
  boxes.boxes[static_cast<std::size_t>(FrameSlot::Panel)] = CanvasRect{{0, 0}, PageLayout::kCanvas};
  const PageLayout layout = PageLayout::forWindow(kPhone.x * kRatio, kPhone.y * kRatio, kRatio, boxes);
  const PagePlacement& panel = layout.placement(FrameSlot::Panel);
  const CssBox whole = css(panel.apply({{0, 0}, PageLayout::kCanvas}));
  EXPECT_NEAR(whole.left, 0, 0.01);
  EXPECT_NEAR(whole.top, 0, 0.01);
  EXPECT_NEAR(whole.width, kPhone.x, 0.01);
  EXPECT_NEAR(whole.height, kPhone.y, 0.01);
  // The menu panel's closed place, a canvas above: wholly above the page.
  const CssBox closed = css(panel.apply({{0, 900}, PageLayout::kCanvas}));
  EXPECT_LE(closed.top + closed.height, 0.01);
}

class FrameBoxesOfAScene : public testing::Test {
 protected:
  testing_support::EngineWorld world;
};

TEST_F(FrameBoxesOfAScene, ArePartsNamedInTheSceneSwitchedOnAndInView) {
  world.content.scene("S", R"({"objects": [
    {"name": "Stage", "size": [1600, 900]},
    {"name": "TextHaikei", "frame": "text", "position": [0, -254], "size": [1512, 304]},
    {"name": "TextGamen", "frame": "text", "position": [0, -254], "size": [1512, 304], "children": [
      {"name": "MainTextObj", "position": [-20, 0], "size": [1400, 232]},
      {"name": "Quick1", "frame": "quick", "position": [0, -140], "size": [110, 40]},
      {"name": "Quick2", "frame": "quick", "position": [200, -140], "size": [110, 40]}]},
    {"name": "Menu", "frame": "menu", "position": [700, 400], "size": [180, 80]},
    {"name": "Choice", "frame": "panel", "active": false, "size": [1600, 900]}]})");
  world.engine->loadScene("S");
  world.frames(1);
  FrameBoxes boxes = platform::frameBoxes(*world.engine);
  auto box = [&](FrameSlot slot) { return boxes.boxes[static_cast<std::size_t>(slot)]; };
  EXPECT_TRUE(boxes.framed);
  EXPECT_FALSE(box(FrameSlot::Stage));
  ASSERT_TRUE(box(FrameSlot::Text));
  EXPECT_EQ(box(FrameSlot::Text)->centre, (Vec2{0, -254}));
  EXPECT_EQ(box(FrameSlot::Text)->size, (Vec2{1512, 304}));
  ASSERT_TRUE(box(FrameSlot::Quick));
  EXPECT_EQ(box(FrameSlot::Quick)->centre, (Vec2{100, -394}));
  EXPECT_EQ(box(FrameSlot::Quick)->size, (Vec2{310, 40}));
  EXPECT_EQ(box(FrameSlot::Menu)->centre, (Vec2{700, 400}));
  EXPECT_FALSE(box(FrameSlot::Panel)) << "switched off";

  // Shown: a panel covers the page, wherever it is on the canvas.
  world.object("Choice").setActive(true);
  world.object("Choice").rect.position = {0, 300};
  boxes = platform::frameBoxes(*world.engine);
  ASSERT_TRUE(box(FrameSlot::Panel));
  EXPECT_EQ(box(FrameSlot::Panel)->centre, (Vec2{0, 0}));
  EXPECT_EQ(box(FrameSlot::Panel)->size, PageLayout::kCanvas);

  // The text box moved out of view (hidden): the page stays framed, its box gone with it.
  for (const char* name : {"TextHaikei", "TextGamen", "Menu"}) world.object(name).rect.position.y += 10000;
  boxes = platform::frameBoxes(*world.engine);
  EXPECT_TRUE(boxes.framed);
  EXPECT_FALSE(box(FrameSlot::Text));
  EXPECT_FALSE(box(FrameSlot::Quick));
  EXPECT_FALSE(box(FrameSlot::Menu));
}

}  // namespace
