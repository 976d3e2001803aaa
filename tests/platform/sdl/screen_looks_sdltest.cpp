// What the player sees of the placeholder art and the reading panels, read from the window's pixels: a
// face goes with its sprite, a panel hides the page behind it, a pair of choices shows which is chosen,
// a preference's label sits level with its control, an event picture is not a bare background.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/sdl/placeholder_art.h"
#include "platform/text_label.h"
#include "runner/script_runner.h"
#include "sdl_stage.h"

namespace sdl_testing {
namespace {

using platform::sdl::SurfacePtr;

SurfacePtr capture(SdlStage& stage) {
  stage.renderer->invalidate();
  stage.renderer->render(stage.engine());
  return stage.window->capture();
}

int difference(SDL_Color a, SDL_Color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The window pixels where two frames differ by more than `least`; empty when none do.
struct Changed {
  int left = 0, top = 0, right = -1, bottom = -1, count = 0;
  bool any() const { return count > 0; }
  float centreX() const { return (left + right) / 2.0f; }
  float centreY() const { return (top + bottom) / 2.0f; }
};

Changed changed(const SDL_Surface& a, const SDL_Surface& b, int least = 0) {
  Changed c{a.w, a.h, -1, -1, 0};
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x)
      if (difference(pixelAt(a, x, y), pixelAt(b, x, y)) > least) {
        ++c.count;
        c.left = std::min(c.left, x), c.right = std::max(c.right, x);
        c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y);
      }
  return c;
}

// The bundled game at 1600 × 900 (a canvas unit a pixel), after `script`, from the title.
void playBundled(SdlStage& stage, const std::string& script) {
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.startScene = "Title";
  stage.start(options);
  std::ostringstream out, err;
  runner::ScriptRunner runner(
      *stage.program, [] { return nlohmann::json::object(); }, stage.renderer->drawn(), 1.0 / 60, out);
  std::istringstream lines(script);
  ASSERT_EQ(runner.run(lines, err), runner::kDone) << err.str();
}

// The object of that name when it is on; null otherwise.
platform::GameObject* shown(SdlStage& stage, const char* name) {
  platform::GameObject* object = stage.engine().find(name);
  return object != nullptr && object->activeInHierarchy() ? object : nullptr;
}

// The prologue's row 22 fades Misato out (MiE) while her pose, a face of its own object, stays on: the
// fade's last frame shows the wall where she stood, and nothing of her face.
TEST(ScreenLooks, AFadedOutSpriteLeavesNoFaceBehind) {
  SdlStage stage;
  playBundled(stage, "set Title.ProBool true\nset Main.I 22\nload MainElse\nwait 1.5\n");
  if (HasFatalFailure()) return;
  platform::GameObject* face = shown(stage, "Misato15");
  platform::GameObject* sprite = shown(stage, "Misato1");
  ASSERT_TRUE(face != nullptr && sprite != nullptr) << "Misato is not on the page";
  ASSERT_FALSE(sprite->getComponent<platform::Image>()->tint.a > 0) << "the fade has not ended";
  SurfacePtr last = capture(stage);
  face->setActive(false);
  SurfacePtr withoutFace = capture(stage);
  Changed seen = changed(*last, *withoutFace);
  EXPECT_FALSE(seen.any()) << seen.count << " pixels of the face are left, round " << seen.centreX() << ","
                           << seen.centreY();
}

// A face over its sprite, in a scene of the test's own: the sprite's tint, opacity, presence and the
// distance it is moved (as a shake moves it) are the face's too.
struct FaceCase {
  const char* name;
  platform::Color spriteTint;
  platform::Vec2 spriteMoved;
  bool spriteOn;
  bool faceShows;
};

const FaceCase kFaceCases[] = {
    {"AsAuthored", {1, 1, 1, 1}, {0, 0}, true, true},
    {"SpriteTransparent", {1, 1, 1, 0}, {0, 0}, true, false},
    {"SpriteOff", {1, 1, 1, 1}, {0, 0}, false, false},
    {"SpriteTintedRed", {1, 0, 0, 1}, {0, 0}, true, true},
    {"SpriteHalfSeen", {1, 1, 1, 0.5f}, {0, 0}, true, true},
    {"SpriteShaken", {1, 1, 1, 1}, {60, -40}, true, true},
};

class FaceOnSprite : public testing::TestWithParam<FaceCase> {};

TEST_P(FaceOnSprite, TakesTheSpritesTintOpacityAndPlace) {
  const FaceCase& c = GetParam();
  SdlStage stage;
  stage.start(R"({"objects": [
    {"name": "Wall", "size": [1600, 900], "image": {"colour": [0.2, 0.3, 0.4, 1]}},
    {"name": "Misato1", "position": [-240, -60], "size": [320, 780], "image": {"style": "sprite"}},
    {"name": "Misato15", "position": [-240, 243], "size": [128, 128], "image": {"style": "face"}}]})");
  platform::GameObject* sprite = stage.engine().find("Misato1");
  platform::GameObject* face = stage.engine().find("Misato15");
  ASSERT_TRUE(sprite != nullptr && face != nullptr);
  sprite->getComponent<platform::Image>()->tint = c.spriteTint;
  sprite->rect.position = {sprite->rect.authoredPosition.x + c.spriteMoved.x,
                           sprite->rect.authoredPosition.y + c.spriteMoved.y};
  sprite->setActive(c.spriteOn);
  SurfacePtr with = capture(stage);
  face->setActive(false);
  SurfacePtr without = capture(stage);
  Changed seen = changed(*with, *without);
  ASSERT_EQ(seen.any(), c.faceShows) << seen.count << " pixels differ";
  if (!c.faceShows) return;
  // Its eyes and mouth stay in the middle of the head, wherever the head is.
  EXPECT_NEAR(seen.centreX(), 800 - 240 + c.spriteMoved.x, 24);
  EXPECT_NEAR(seen.centreY(), 450 - 243 - c.spriteMoved.y, 24);
  EXPECT_GE(seen.left, 800 - 240 - 64 + c.spriteMoved.x);
  EXPECT_LE(seen.right, 800 - 240 + 64 + c.spriteMoved.x);
  // The face's darkest ink, where it changes the picture most: red on a red figure, and paler where the
  // figure is half seen.
  SDL_Color ink{0, 0, 0, 0};
  int most = -1;
  for (int y = seen.top; y <= seen.bottom; ++y)
    for (int x = seen.left; x <= seen.right; ++x)
      if (int d = difference(pixelAt(*with, x, y), pixelAt(*without, x, y)); d > most) {
        most = d;
        ink = pixelAt(*with, x, y);
      }
  if (c.spriteTint.g == 0) {
    EXPECT_TRUE(ink.g <= 4 && ink.b <= 4) << describe(ink);
  }
  if (c.spriteTint.a < 1) {
    EXPECT_GT(std::min({ink.r, ink.g, ink.b}), 40) << describe(ink);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FaceOnSprite, testing::ValuesIn(kFaceCases),
                         [](const testing::TestParamInfo<FaceCase>& info) {
                           return std::string(info.param.name);
                         });

// A busy page: a heroine, her face, the text box with its line, and the menu opened over it.
constexpr const char* kBusyPage =
    "store MTRDay 3\nload Title\nframes 2\npress BTN.MTR2Day\nwait 2\nframes 2\nset Main.I 119\n"
    "load MainMTR\nwait 5\npress BTN.Open\nwait 2\n";

struct PanelCase {
  const char* name;
  const char* opens;  // the handler that opens it
  const char* panel;
};

const PanelCase kPanels[] = {
    {"History", "Reading.History", "HistoryPanel"},
    {"Preferences", "Reading.Preferences", "PreferencesPanel"},
    {"SaveScreen", "Reading.Save", "SavePanel"},
};

class PanelOverThePage : public testing::TestWithParam<PanelCase> {};

// Nothing of the page or the menu shows through: the panel looks the same with nothing behind it.
TEST_P(PanelOverThePage, HidesEverythingBehindIt) {
  const PanelCase& c = GetParam();
  SdlStage stage;
  playBundled(stage, std::string(kBusyPage) + "call " + c.opens + "\nframes 2\n");
  if (HasFatalFailure()) return;
  platform::GameObject* panel = shown(stage, c.panel);
  ASSERT_NE(panel, nullptr) << c.panel << " is not open";
  SurfacePtr overThePage = capture(stage);
  std::vector<platform::GameObject*> behind;
  stage.engine().forEachRoot([&](platform::GameObject& root) {
    if (&root != panel && root.activeSelf()) behind.push_back(&root);
  });
  ASSERT_FALSE(behind.empty());
  for (platform::GameObject* root : behind) root->setActive(false);
  SurfacePtr alone = capture(stage);
  Changed seen = changed(*overThePage, *alone);
  EXPECT_FALSE(seen.any()) << seen.count << " pixels of what is behind show through, from " << seen.left
                           << "," << seen.top << " to " << seen.right << "," << seen.bottom;
}

INSTANTIATE_TEST_SUITE_P(ReadingPanels, PanelOverThePage, testing::ValuesIn(kPanels),
                         [](const testing::TestParamInfo<PanelCase>& info) {
                           return std::string(info.param.name);
                         });

// A window pixel on a plate of the menu, inside its border and clear of its letters.
SDL_Color plateColour(const SDL_Surface& frame, const platform::GameObject& button) {
  const platform::Vec2 at{button.rect.position.x - button.rect.size.x / 2 + 24,
                          button.parent()->rect.position.y + button.rect.position.y};
  return pixelAt(frame, static_cast<int>(800 + at.x), static_cast<int>(450 - at.y));
}

// The menu's ボイス ON and ボイス OFF: the one in force is filled, the other an outline, and they trade
// looks when the setting changes.
TEST(ScreenLooks, TheVoiceButtonInForceLooksChosen) {
  SdlStage stage;
  playBundled(stage, kBusyPage);
  if (HasFatalFailure()) return;
  platform::GameObject* onButton = shown(stage, "VoiceOnButton");
  platform::GameObject* offButton = shown(stage, "VoiceOffButton");
  ASSERT_TRUE(onButton != nullptr && offButton != nullptr) << "the menu is not open";
  SurfacePtr voicesOn = capture(stage);
  std::ostringstream out, err;
  runner::ScriptRunner runner(
      *stage.program, [] { return nlohmann::json::object(); }, stage.renderer->drawn(), 1.0 / 60, out);
  std::istringstream lines("press BTN.VoiceOffGo\nframes 2\n");
  ASSERT_EQ(runner.run(lines, err), runner::kDone) << err.str();
  SurfacePtr voicesOff = capture(stage);

  SDL_Color chosen = plateColour(*voicesOn, *onButton), other = plateColour(*voicesOn, *offButton);
  EXPECT_GT(difference(chosen, other), 40) << describe(chosen) << " against " << describe(other);
  EXPECT_TRUE(near(plateColour(*voicesOff, *offButton), chosen))
      << describe(plateColour(*voicesOff, *offButton));
  EXPECT_TRUE(near(plateColour(*voicesOff, *onButton), other))
      << describe(plateColour(*voicesOff, *onButton));
  // Filled against outlined: the chosen plate is the lighter.
  auto light = [](SDL_Color c) { return c.r + c.g + c.b; };
  EXPECT_GT(light(chosen), light(other));
}

// Each row of the preferences: its label's letters centred on the row of its control, within 2 pixels.
TEST(ScreenLooks, EachPreferenceLabelIsLevelWithItsControl) {
  SdlStage stage;
  if (!stage.fonts->available()) GTEST_SKIP() << "no Japanese font on this machine";
  playBundled(stage, std::string(kBusyPage) + "call Reading.Preferences\nframes 2\n");
  if (HasFatalFailure()) return;
  struct Row {
    const char* label;
    const char* control;
  };
  const Row rows[] = {{"PreferencesTextSpeedLabel", "PreferencesTextSpeed"},
                      {"PreferencesAutoDelayLabel", "PreferencesAutoDelay"},
                      {"PreferencesSkipModeLabel", "PreferencesSkipMode"},
                      {"PreferencesMusicLabel", "PreferencesMusicDown"},
                      {"PreferencesVoiceLabel", "PreferencesVoiceDown"},
                      {"PreferencesEffectLabel", "PreferencesEffectDown"},
                      {"PreferencesFullScreenLabel", "PreferencesFullScreen"}};
  for (const Row& row : rows) {
    platform::GameObject* labelObject = shown(stage, row.label);
    platform::GameObject* control = shown(stage, row.control);
    ASSERT_TRUE(labelObject != nullptr && control != nullptr) << row.label << " or its control is not on";
    auto* label = labelObject->getComponent<platform::TextLabel>();
    auto* plate = control->getComponent<platform::Image>();
    ASSERT_TRUE(label != nullptr && plate != nullptr) << row.label;
    SurfacePtr whole = capture(stage);
    const float alpha = label->color.a;
    label->color.a = 0;
    SurfacePtr noLabel = capture(stage);
    label->color.a = alpha;
    plate->setEnabled(false);
    SurfacePtr noPlate = capture(stage);
    plate->setEnabled(true);
    Changed letters = changed(*whole, *noLabel), box = changed(*whole, *noPlate);
    ASSERT_TRUE(letters.any() && box.any()) << row.label;
    EXPECT_NEAR(letters.centreY(), box.centreY(), 2)
        << row.label << ": letters from " << letters.top << " to " << letters.bottom << ", its control from "
        << box.top << " to " << box.bottom;
  }
}

// Event pictures without art: the heroine's figure in a frame over the scene, where a background shows
// the scene alone, so that the gallery's pictures never pass for the story's backgrounds.
TEST(ScreenLooks, AnEventPictureIsNotABareScene) {
  SdlStage stage;
  stage.start(R"({"objects": [
    {"name": "Back", "size": [1600, 900], "image": {"colour": [0, 0, 0, 1]}},
    {"name": "Haikei05", "position": [-400, 225], "size": [800, 450], "image": {"style": "background"}},
    {"name": "cgMTR05", "position": [400, 225], "size": [800, 450], "image": {"style": "background"}},
    {"name": "cgMHM04", "position": [-400, -225], "size": [800, 450], "image": {"style": "background"}},
    {"name": "cgNNN02", "position": [400, -225], "size": [800, 450], "image": {"style": "background"}}]})");
  SurfacePtr frame = capture(stage);
  struct Quarter {
    const char* picture;
    int left, top;
    bool event;
  };
  for (const Quarter& q : {Quarter{"Haikei05", 0, 0, false}, Quarter{"cgMTR05", 800, 0, true},
                           Quarter{"cgMHM04", 0, 450, true}, Quarter{"cgNNN02", 800, 450, true}}) {
    SurfacePtr scene = platform::sdl::placeholder_art::scene(q.picture);
    ASSERT_TRUE(scene);
    int unlike = 0, total = 0;
    for (int y = 10; y < 440; y += 4)
      for (int x = 10; x < 790; x += 4, ++total) {
        SDL_Color plain =
            platform::sdl::placeholder_art::colourAt(*scene, (x + 0.5f) / 800, (y + 0.5f) / 450);
        if (difference(pixelAt(*frame, q.left + x, q.top + y), plain) > 12) ++unlike;
      }
    if (q.event)
      EXPECT_GT(unlike, total / 20) << q.picture << " looks like the bare scene of its name";
    else
      EXPECT_LT(unlike, total / 100) << q.picture << " is no longer its scene";
  }
}

}  // namespace
}  // namespace sdl_testing
