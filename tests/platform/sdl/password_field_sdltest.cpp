// The title's password field after a wrong entry: the message is read whole, from its first letter, on
// the bundled title, whether the field still has the keyboard or not; typing still shows its own end.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>

#include "extras/aikotoba.h"
#include "platform/engine.h"
#include "platform/text_input.h"
#include "runner/script_runner.h"
#include "sdl_stage.h"

namespace sdl_testing {
namespace {

// The columns of a window region holding any near-white pixel, as letters are drawn.
struct Ink {
  int left = 1 << 30, right = -1;
};

Ink inkIn(const SDL_Surface& shot, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (SDL_Color c = pixelAt(shot, x, y); std::min({c.r, c.g, c.b}) > 160) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
  return ink;
}

void sendText(SdlStage& stage, const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
  stage.send(e);
}

struct WrongEntry {
  const char* name;
  bool focused;         // the field keeps the keyboard while the message shows
  bool typedMeanwhile;  // a letter typed while the message shows, which the message writes over
};

const WrongEntry kWrongEntries[] = {
    {"PressedAfterTyping", false, false},
    {"PressedWhileTheFieldHasTheKeyboard", true, false},
    {"TypedIntoWhileTheMessageShows", true, true},
};

class PasswordField : public testing::TestWithParam<WrongEntry> {};

TEST_P(PasswordField, ShowsTheWholeWrongPasswordMessageFromItsFirstLetter) {
  const WrongEntry& entry = GetParam();
  SdlStage stage;  // 1600 × 900: window pixels are canvas units
  if (!stage.fonts->available()) GTEST_SKIP() << "no Japanese font on this machine";
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.startScene = "Title";
  stage.start(options);
  std::ostringstream out, err;
  runner::ScriptRunner script(
      *stage.program, [] { return nlohmann::json::object(); }, stage.renderer->drawn(), 1.0 / 60, out);
  auto run = [&](const std::string& lines) {
    std::istringstream in(lines);
    ASSERT_EQ(script.run(in, err), runner::kDone) << err.str();
  };
  run("frames 90\n");
  platform::GameObject* field = stage.engine().find("AikotobaInput");
  ASSERT_NE(field, nullptr);
  auto area = stage.renderer->drawn().areaOf(*field);
  ASSERT_TRUE(area.has_value());
  SDL_FRect box = platform::sdl::toScreen(*area);
  int left = static_cast<int>(box.x), right = static_cast<int>(box.x + box.w);
  int middle = static_cast<int>(box.y + box.h / 2);

  if (entry.focused) {
    stage.click(static_cast<int>(box.x + box.w / 2), middle);
    ASSERT_EQ(stage.input->textEntry().input(), field->getComponent<platform::TextInput>());
    sendText(stage, "はるのそら");
  } else {
    run("type AikotobaInput はるのそら\n");
  }
  // Pressed by handler, so that the field keeps the keyboard where it had it.
  run("press BTN.GRDScene\nframes 10\n");
  if (entry.typedMeanwhile) {
    sendText(stage, "あ");
    run("frames 1\n");
  }
  ASSERT_EQ(field->getComponent<platform::TextInput>()->text, extras::kWrongPassword);

  // Kept beside the test binary, to be looked at; the checks read it back.
  std::string name = std::string("password-field-") + entry.name + ".png";
  ASSERT_TRUE(stage.window->saveScreenshot(name));
  platform::sdl::SurfacePtr file(IMG_Load(name.c_str()));
  ASSERT_NE(file, nullptr) << IMG_GetError();
  platform::sdl::SurfacePtr shot(SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_RGB888, 0));
  ASSERT_NE(shot, nullptr) << SDL_GetError();
  // Inside the frame (its bars are light too), a band through the letters' middle.
  constexpr int kFrame = 6;
  Ink ink = inkIn(*shot, left + kFrame, middle - 8, right - kFrame, middle + 8);
  ASSERT_GE(ink.right, 0) << "nothing drawn in the field";
  float fontSize = box.h / 2;
  float written = 0;
  for (char16_t letter : extras::kWrongPassword) written += stage.fonts->advance(letter, fontSize);
  // The first letter starts after the field's padding, whole, not cut at the frame...
  EXPECT_GT(ink.left, left + kFrame + 2);
  EXPECT_LT(ink.left, left + kFrame + fontSize / 2);
  // ... and the last (。 sits low and left in its square) ends inside the frame, so nothing is cut there
  // either: the ink spans the message but its last half letter.
  EXPECT_LT(ink.right, right - kFrame - 2);
  EXPECT_GT(ink.right - ink.left, written - fontSize * 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Title, PasswordField, testing::ValuesIn(kWrongEntries),
                         [](const testing::TestParamInfo<WrongEntry>& info) { return info.param.name; });

}  // namespace
}  // namespace sdl_testing
