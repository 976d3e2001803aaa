/*
 * Carries out the ManageScene word of the current row when its page starts. runSceneCommands looks
 * the word up, switches stage objects and raises flags in PageWaits; the waits themselves are
 * ended elsewhere, by the frame driver.
 */
#include "scenario/scene_commands.h"

#include <algorithm>

#include "platform/stage.h"
#include "platform/word_table.h"
#include "scenario/eye_catches.h"
#include "scenario/routes.h"
#include "scenario/scenario_book.h"
#include "state/process_state.h"
#include "state/scene_names.h"

namespace scenario {
namespace {

// Only the start-of-scene columns are used here. A flag is raised but never cleared, and the
// countdown is not touched.
void applyAtStart(const SceneCommand& c, const platform::Stage& stage, PageWaits& waits) {
  if (c.textWindowOff) {
    stage.switchOff("TextGamen");
    stage.switchOff("TextHaikei");
  }
  if (c.textWindowOn) {
    stage.switchOn("TextGamen");
    stage.switchOn("TextHaikei");
  }
  if (c.startFade) stage.switchOn("StartFade");
  if (c.endFade) stage.switchOn("EndFade");
  if (c.titleEndFade) stage.switchOn("TitleEndFade");
  if (c.nextPageOff) stage.switchOff("NextPage");
  if (c.menuOff) stage.switchOff("Menu");
  if (c.setSceneF) waits.SceneF = true;
  if (c.setCGSF) waits.CGSF = true;
}

// The route's ending movie, or MEK's special one, is chosen by the movie scene itself.
void endingMovie(platform::Engine& engine, const platform::Stage& stage) {
  stage.switchOff("MainTextObj");
  stage.switchOff("CenterWTextObj");
  stage.switchOff("CenterBTextObj");
  stage.switchOn("StartFade");
  engine.loadScene(state::kMovieScene);
}

// In the prologue a listed word only hides the text window and starts the wait; `found` stays
// empty, so no fade or picture follows. Outside it, the word's entry chooses both.
void eyeCatch(const platform::Stage& stage, PageWaits& waits, const state::ProcessState& state,
              std::string_view word) {
  std::optional<EyeCatchWord> found;
  if (state.Title.ProBool) {
    if (std::find(kPrologueEyeCatchWords.begin(), kPrologueEyeCatchWords.end(), word) ==
        kPrologueEyeCatchWords.end())
      return;
  } else {
    found = platform::lookup(kEyeCatchWords, word);
    // The true route's word is kept outside the table, so it is tested on its own.
    if (word == kTrueEyeCatchWord.word) found = kTrueEyeCatchWord;
    if (!found) return;
  }
  stage.switchOff("TextGamen");
  stage.switchOff("TextHaikei");
  waits.ICatchF = true;
  if (!found) return;
  if (found->startFade) stage.switchOn("StartFade");
  // The pictures are indexed by route number, so other routes stop here, with the window already
  // off and the wait started.
  if (!isHeroineRoute(state.Main.RootInt)) return;
  const RouteEyeCatch& pictures = kRouteEyeCatches[static_cast<std::size_t>(state.Main.RootInt)];
  if (found->picture == EyeCatchPicture::Route) stage.switchOn(pictures.eyeCatch);
  if (found->picture == EyeCatchPicture::TrueRoute) stage.switchOn(pictures.trueEyeCatch);
}

}  // namespace

std::optional<SceneCommand> findSceneCommand(std::string_view word) {
  return platform::lookup(kSceneCommands, word);
}

void runSceneCommands(platform::Engine& engine, PageWaits& waits) {
  const state::ProcessState& state = state::of(engine);
  const std::string& word = currentRow(state.Main).ManageScene;
  if (word.empty()) return;
  platform::Stage stage(engine);
  if (const std::optional<SceneCommand> command = findSceneCommand(word))
    applyAtStart(*command, stage, waits);
  else if (word == kEndingMovieWord)
    endingMovie(engine, stage);
  // Runs whichever branch was taken, even after the movie scene is asked for; a word that is no
  // eye-catch returns before changing anything.
  eyeCatch(stage, waits, state, word);
}

}  // namespace scenario
