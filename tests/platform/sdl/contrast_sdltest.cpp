// Every label of the bundled screens reads on what is behind it: the contrast of its colour to each pixel
// under its letters, worst case, is at least that of the interface style, drawn by the real renderer; in
// the reader's high-contrast look, its white letters keep 7:1 to everything drawn behind them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sdl/interface_style.h"
#include "platform/text_label.h"
#include "reading/reading_aids.h"
#include "runner/script_runner.h"
#include "sdl_stage.h"

namespace sdl_testing {
namespace {

double luminance(double r, double g, double b) {
  auto linear = [](double c) {
    c /= 255;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Screen {
  const char* name;
  const char* script;
  const char* shown;  // an object that must be on, so that the script is known to have reached the screen
};

// Every chapter open, so that the title is complete and the extras have their entries.
constexpr const char* kEverythingOpen =
    "store MTRDay 7\nstore MHMDay 7\nstore MEKDay 7\nstore AYMDay 7\nstore NNNDay 7\nstore GRDDayF true\n";

std::string scriptOf(const Screen& screen) {
  return std::string(kEverythingOpen) + screen.script;
}

const Screen kScreens[] = {
    {"Title", "load Title\nframes 90\n", "MTRDay4B"},
    {"StoryPage",
     "load Title\nframes 2\npress BTN.MTR2Day\nwait 2\nframes 2\nset Main.I 119\nload MainMTR\nwait 5\n",
     "Matsuri1"},
    {"Choice",
     "load Title\nframes 2\npress BTN.MTR2Day\nwait 2\nframes 2\nset Main.I 274\nload MainMTR\nwait 3\n",
     "Sentaku3"},
    {"Menu",
     "load Title\nframes 2\npress BTN.MTR2Day\nwait 2\nframes 2\nset Main.I 119\nload MainMTR\nwait 3\n"
     "press BTN.Open\nwait 2\n",
     "VoiceOn"},
    {"StaffPanel", "load Title\nframes 90\npress BTN.Open\nwait 2\n", "StaffClose"},
    {"Gallery", "load Gallary\nwait 2\n", "GallaryBack"},
    {"FlowerScreen", "load Hana\nwait 2\n", "MTR"},
    {"PasswordEntry", "load Title\nframes 90\ntype AikotobaInput いいえ\npress BTN.GRDScene\nframes 2\n",
     "AikotobaText"},
};

// How far a label under a panel may change a pixel (of 255), unseen.
constexpr int kTrace = 10;

// The look the screens are drawn in, and the contrast every label keeps in it.
struct Look {
  const char* name;
  bool highContrast;
  double least;
};
const Look kLooks[] = {{"Authored", false, platform::sdl::interface_style::kLeastContrast},
                       {"HighContrast", true, platform::sdl::interface_style::kHighContrast}};

class LabelContrast : public testing::TestWithParam<std::tuple<Screen, Look>> {};

void collectLabels(platform::GameObject& object, std::vector<platform::TextLabel*>& labels) {
  if (!object.activeInHierarchy()) return;
  if (auto* label = object.getComponent<platform::TextLabel>();
      label != nullptr && label->enabled() && !label->text.empty() && label->color.a > 0)
    labels.push_back(label);
  for (const auto& child : object.children()) collectLabels(*child, labels);
}

TEST_P(LabelContrast, EveryLabelReadsOnWhatIsBehindIt) {
  const Screen& screen = std::get<0>(GetParam());
  const Look& look = std::get<1>(GetParam());
  // A quarter of the canvas is enough to measure colours, and four times quicker to draw.
  SdlStage stage(800, 450);
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.startScene = "Title";
  stage.start(options);
  std::ostringstream out, err;
  runner::ScriptRunner script(
      *stage.program, [] { return nlohmann::json::object(); }, stage.renderer->drawn(), 1.0 / 60, out);
  std::istringstream lines(scriptOf(screen));
  ASSERT_EQ(script.run(lines, err), runner::kDone) << err.str();
  platform::GameObject* shown = stage.engine().find(screen.shown);
  ASSERT_TRUE(shown != nullptr && shown->activeInHierarchy()) << screen.shown << " is not on";
  if (look.highContrast) {
    reading::Preferences preferences = stage.program->reading().preferences();
    preferences.highContrast = true;
    stage.program->reading().setPreferences(preferences);
  }

  std::vector<platform::TextLabel*> labels;
  stage.engine().forEachRoot([&](platform::GameObject& root) { collectLabels(root, labels); });
  ASSERT_FALSE(labels.empty());
  std::vector<float> alphas;
  for (platform::TextLabel* label : labels) alphas.push_back(label->color.a);
  auto capture = [&] {
    stage.renderer->invalidate();
    stage.renderer->render(stage.engine());
    return stage.window->capture();
  };
  for (platform::TextLabel* label : labels) label->color.a = 0;
  platform::sdl::SurfacePtr behind = capture();
  ASSERT_TRUE(behind);

  int measured = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    platform::TextLabel& label = *labels[i];
    label.color.a = alphas[i];
    platform::sdl::SurfacePtr with = capture();
    label.color.a = 0;
    ASSERT_TRUE(with);
    // Its letters are where the two pictures differ.
    int left = with->w, top = with->h, right = -1, bottom = -1, most = 0;
    for (int y = 0; y < with->h; ++y)
      for (int x = 0; x < with->w; ++x) {
        SDL_Color c = pixelAt(*with, x, y), b = pixelAt(*behind, x, y);
        int difference = std::max({std::abs(c.r - b.r), std::abs(c.g - b.g), std::abs(c.b - b.b)});
        if (difference == 0) continue;
        most = std::max(most, difference);
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
      }
    if (right < 0) continue;  // off the canvas, or under something opaque
    // Under a panel, a label must not ghost through it: no more than a trace of it may show.
    if (most <= kTrace) continue;
    ++measured;
    double worst = 1e9;
    double a = alphas[i];
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) {
        SDL_Color bg = pixelAt(*behind, x, y);
        auto over = [a](double ink, double below) { return 255 * ink * a + below * (1 - a); };
        // The high-contrast look draws every letter white.
        const platform::Color drawn = look.highContrast ? platform::Color::white() : label.color;
        double ink = luminance(over(drawn.r, bg.r), over(drawn.g, bg.g), over(drawn.b, bg.b));
        worst = std::min(worst, contrast(ink, luminance(bg.r, bg.g, bg.b)));
      }
    EXPECT_GE(worst, look.least) << screen.name << ": " << label.gameObject().name() << " ("
                                 << describe(pixelAt(*behind, left, top))
                                 << " behind its first letter's box)";
  }
  EXPECT_GT(measured, 0);
}

INSTANTIATE_TEST_SUITE_P(BundledScreens, LabelContrast,
                         testing::Combine(testing::ValuesIn(kScreens), testing::ValuesIn(kLooks)),
                         [](const testing::TestParamInfo<std::tuple<Screen, Look>>& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace sdl_testing
