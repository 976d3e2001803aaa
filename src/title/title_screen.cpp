#include "title/title_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "effects/sound.h"
#include "platform/device_services.h"
#include "platform/engine.h"
#include "platform/program_text.h"
#include "platform/stage.h"
#include "progress/progress.h"
#include "progress/progress_keys.h"
#include "scenario/page_turn.h"
#include "scenario/routes.h"
#include "state/process_state.h"
#include "state/scene_names.h"

namespace title {
namespace {

// A later chapter's button shows once the route's stored chapter value is above `above`; the true
// fourth day also needs the route's true ending, so the flag alone shows nothing.
struct ChapterButton {
  int above;
  bool needsTrueEnding;
};

// Day 2, day 3, day 4, the bad fourth day, the true fourth day.
constexpr std::array<ChapterButton, 5> kChapterButtons = {{
    {1, false},
    {2, false},
    {3, false},
    {4, false},
    {3, true},
}};

struct RouteButtons {
  int route;
  std::array<std::string_view, kChapterButtons.size()> names;  // in the order of kChapterButtons
};

constexpr std::array<RouteButtons, 5> kRouteButtons = {{
    {1, {"MTRDay2", "MTRDay3", "MTRDay4", "MTRDay4B", "MTRDay4T"}},
    {2, {"MHMDay2", "MHMDay3", "MHMDay4", "MHMDay4B", "MHMDay4T"}},
    {3, {"MEKDay2", "MEKDay3", "MEKDay4", "MEKDay4B", "MEKDay4T"}},
    {4, {"AYMDay2", "AYMDay3", "AYMDay4", "AYMDay4B", "AYMDay4T"}},
    {5, {"NNNDay2", "NNNDay3", "NNNDay4", "NNNDay4B", "NNNDay4T"}},
}};

void scheduleReminder(platform::Engine& engine) {
  if (progress::reminderScheduled(engine.store())) return;
  progress::markReminderScheduled(engine.store(), engine.log());
  engine.device().initializeNotifications();
  const platform::Translation& shown = engine.translation();
  engine.device().scheduleNotification(
      {86400, shown.translateUtf8(platform::N_("ヤミツバキ")),
       shown.translateUtf8(platform::N_("特上のヤミ成分を補給できましたか？"))});
}

void forgetSelection(state::ProcessState& state) {
  state.Title.ProBool = false;
  for (const auto& route : scenario::kRoutes)
    if (route.chapter != nullptr) state.Title.*route.chapter = 0;
  state.Main.I = 0;
  state.Main.RootInt = 0;
}

void showChapterButtons(const platform::Stage& stage, const platform::KeyValueStore& store) {
  for (const auto& [route, names] : kRouteButtons) {
    int unlocked = progress::chapterUnlocked(store, route);
    bool trueEnding = progress::trueEndingReached(store, route);
    for (std::size_t i = 0; i < kChapterButtons.size(); ++i) {
      const ChapterButton& button = kChapterButtons[i];
      if (unlocked > button.above && (!button.needsTrueEnding || trueEnding)) stage.switchOn(names[i]);
    }
  }
}

void showTitleVariant(const platform::Stage& stage, const platform::KeyValueStore& store) {
  bool cleared = progress::hiddenRouteCleared(store);
  stage.set("Title1", !cleared);
  stage.set("Title2", cleared);
  stage.set("BGM1", !cleared);
  stage.set("BGM2", cleared);
}

bool anyTrueEnding(const platform::KeyValueStore& store) {
  for (const auto& keys : progress::kHeroineKeys)
    if (progress::trueEndingReached(store, keys.route)) return true;
  return false;
}

// The extra routes and the hidden one start their story themselves, from the flower screen and the
// password entry; only a heroine chapter is left to the title.
bool heroineChapterChosen(const state::TitleStatics& title) {
  for (const auto& route : scenario::kRoutes)
    if (scenario::isHeroineRoute(route.number) && title.*route.chapter > 0) return true;
  return false;
}

}  // namespace

void Title::start() {
  platform::Engine& engine = this->engine();
  state::ProcessState& state = state::of(engine);
  platform::Stage stage(engine);

  scheduleReminder(engine);
  stage.switchOn("StartFade");
  forgetSelection(state);
  showChapterButtons(stage, engine.store());
  showTitleVariant(stage, engine.store());
  // Marked before asking, so the review is asked for once whatever the request comes to.
  if (anyTrueEnding(engine.store()) && !progress::reviewRequested(engine.store())) {
    progress::markReviewRequested(engine.store(), engine.log());
    review_.begin(engine.device().review());
  }
}

void Title::update() {
  review_.advance();
  if (state::of(engine()).Title.EndF) leave();
}

void Title::leave() {
  platform::Engine& engine = this->engine();
  state::TitleStatics& title = state::of(engine).Title;
  platform::Stage stage(engine);

  stage.switchOn("EndFade");
  bool toStory = heroineChapterChosen(title);
  if (toStory && !F) {
    F = true;
    effects::Sound::BGMFadeE(engine);
    // Where the browser fetches a scene's files before it loads, they come while the title fades out.
    engine.prefetchScene(std::string(scenario::storyScene(state::of(engine))));
  }
  T -= engine.deltaTime();
  if (T > 0) return;

  title.EndF = false;
  bool leaving = false;
  if (toStory) {
    effects::Sound::DeleteInstance(engine);
    scenario::GoMain(engine);
    leaving = true;
  }
  if (title.HanaF) {
    title.HanaF = false;
    engine.loadScene(state::kHanaScene);
    leaving = true;
  }
  if (title.GallaryF) {
    title.GallaryF = false;
    engine.loadScene(state::kGallaryScene);
    leaving = true;
  }
  // With nowhere to go the screen comes back, ready to leave again after a whole fade-out.
  if (!leaving) {
    stage.switchOff("EndFade");
    T = kLeavingSeconds;
    F = false;
  }
}

}  // namespace title
