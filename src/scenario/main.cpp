/*
 * Builds a page once when the scene starts, then keeps its waits running. start settles route and
 * row, loads the book and applies the row step by step. The row's commands receive waits_, and
 * update passes the same object to driveFrame each frame.
 */
#include "scenario/main.h"

#include <string>

#include "platform/device_services.h"
#include "platform/log.h"
#include "scenario/else_commands.h"
#include "scenario/frame_driver.h"
#include "scenario/page_steps.h"
#include "scenario/route_entry.h"
#include "scenario/scenario_book.h"
#include "scenario/scene_commands.h"
#include "scenario/story_language.h"
#include "state/process_state.h"

namespace scenario {

void Main::start() {
  platform::Engine& engine = this->engine();
  state::ProcessState& state = state::of(engine);
  state::MainStatics& main = state.Main;
  platform::Stage stage(engine);

  engine.device().setKeepAwake(true);
  // enterRoute can change both RootInt and I, so it must run before any step that reads the
  // current row.
  stage.switchOn(enterRoute(main, state.Title));
  main.Es = loadScenarioBook(engine);
  showPageText(stage, main);
  showChoicePanel(stage, main);
  showPictures(stage, main);
  cuePictureFades(state);
  showSprites(stage, main);
  cueCharacterFades(state);
  showMusic(stage, main);
  cueMusic(engine);
  showSoundEffect(stage, main);
  playVoice(stage, state);
  runSceneCommands(engine, waits_);
  runElseCommands(engine, waits_);
  showTranslatedTexts(engine);
  showDeveloperButton(stage, main);
  offerBackPage(stage, main);

  std::string line = "page: route " + std::to_string(main.RootInt) + ", row " + std::to_string(main.I);
  // A row outside the book is only noted in the log; the steps above have already run for it.
  if (!rowExists(main)) line += " (outside the book: shown as an empty page)";
  engine.log().write(line);
}

void Main::update() {
  driveFrame(engine(), waits_);
}

}  // namespace scenario
