// The actions and buttons of the save and load screens and of the quick slot.
#include <functional>
#include <string>

#include "platform/engine.h"
#include "reading/actions.h"
#include "reading/reading_aids.h"
#include "reading/story_controls.h"
#include "state/scene_names.h"

namespace reading {

using Result = platform::ActionResult;
using platform::ActionCall;

// Sets both members together, so saveScreen_ exists exactly when saves_ does; openSaves relies on
// this. The games are not owned here, while the screen built over them is.
void ReadingAids::setSavedGames(SavedGames* games) {
  saves_ = games;
  saveScreen_ = games != nullptr ? std::make_unique<SaveScreen>(engine_, *games) : nullptr;
}

// Where the page offers its menu, as saving is, or on the title; never while a scene is being left.
bool ReadingAids::loadOffered() const {
  if (saves_ == nullptr || engine_.loadPending()) return false;
  if (engine_.sceneName() == state::kTitleScene) return true;
  platform::GameObject* menu = engine_.scene() != nullptr ? engine_.scene()->findAny(kMenuButton) : nullptr;
  return onStoryPage() && menu != nullptr && menu->activeInHierarchy();
}

// Both ways of being offered require saves_, so past the check saveScreen_ can be used without a
// test of its own.
Result ReadingAids::openSaves(SaveScreen::Mode mode) {
  const bool offered =
      mode == SaveScreen::Mode::Save ? saves_ != nullptr && saves_->saveOffered() : loadOffered();
  if (!offered) return Result::Ignored;
  // Read before closePanels, which may close the screen. With the load screen open, the save key
  // gives false here and switches to saving; the load key gives true and only closes.
  const bool again = saveScreen_->isOpen() && saveScreen_->mode() == mode;
  closePanels();
  // The key that opened a screen closes it.
  if (!again) saveScreen_->open(mode);
  return Result::Pressed;
}

void ReadingAids::addSaveActions() {
  namespace a = actions;
  addAction(a::kSave, [this](const ActionCall&) { return openSaves(SaveScreen::Mode::Save); });
  addAction(a::kLoad, [this](const ActionCall&) { return openSaves(SaveScreen::Mode::Load); });
  addAction(a::kQuickSave, [this](const ActionCall&) {
    return saves_ != nullptr && saves_->save(platform::kQuickSaveSlot) ? Result::Pressed : Result::Ignored;
  });
  addAction(a::kQuickLoad, [this](const ActionCall&) {
    // loadOffered comes first because it covers a null saves_. An empty quick slot returns before
    // any panel is closed.
    if (!loadOffered() || !saves_->game(platform::kQuickSaveSlot)) return Result::Ignored;
    closePanels();
    // Read the opposite way from save(): a result that tests true means Ignored, and the panels
    // are closed by then either way.
    return saves_->restore(platform::kQuickSaveSlot) ? Result::Ignored : Result::Pressed;
  });

  // Wraps a screen method as an action. The screen is looked up at each press, as setSavedGames
  // may have replaced or removed it since. The argument is the pressed ReadingButton's line: a
  // page for SavePage, a place for SaveSlot and DeleteSlot.
  auto button = [this](std::string_view handler, std::function<void(SaveScreen&, int)> act) {
    addAction(handler, [this, act = std::move(act)](const ActionCall& call) {
      if (!saveScreen_) return Result::Ignored;
      act(*saveScreen_, call.argument);
      return Result::Pressed;
    });
  };
  addAction("Reading.Save", [this](const ActionCall&) { return openSaves(SaveScreen::Mode::Save); });
  addAction("Reading.Load", [this](const ActionCall&) { return openSaves(SaveScreen::Mode::Load); });
  button("Reading.SavePage", [](SaveScreen& screen, int page) { screen.showPage(page); });
  button("Reading.SaveSlot", [](SaveScreen& screen, int place) { screen.pressSlot(place); });
  button("Reading.DeleteSlot", [](SaveScreen& screen, int place) { screen.pressDelete(place); });
  button("Reading.CloseSaves", [](SaveScreen& screen, int) { screen.close(); });
  button("Reading.AnswerYes", [](SaveScreen& screen, int) { screen.answer(true); });
  button("Reading.AnswerNo", [](SaveScreen& screen, int) { screen.answer(false); });
}

}  // namespace reading
