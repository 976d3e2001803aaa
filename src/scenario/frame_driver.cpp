/*
 * Runs the timed waits of a page by taking the engine's deltaTime off the countdowns in PageWaits
 * and moving the story on when they run out. driveFrame serves at most one wait per call, chosen
 * by the flags in a fixed order. No handler stores how far a sequence has come: that follows from
 * which countdowns have reached zero, so steps already passed are repeated on later frames and
 * must bear repetition. Flags and countdowns have to be set beforehand, as the code here neither
 * raises a flag nor refills a countdown.
 */
#include "scenario/frame_driver.h"

#include <algorithm>

#include "effects/text_fader.h"
#include "platform/stage.h"
#include "platform/word_table.h"
#include "scenario/eye_catches.h"
#include "scenario/page_turn.h"
#include "scenario/routes.h"
#include "scenario/scenario_book.h"
#include "scenario/scene_commands.h"
#include "state/process_state.h"
#include "state/route_numbers.h"

namespace scenario {
namespace {

// A countdown that has run out goes on being counted, so consecutive countdowns act as one long wait
// whose later steps repeat every frame until they run out in turn.
bool runOut(float& countdown, float deltaTime) {
  // Subtracted before the test, so the frame that uses up the rest already counts: 0.01 left and a
  // deltaTime of 0.016 give -0.006, which has run out. Exactly zero has too.
  countdown -= deltaTime;
  return countdown <= 0;
}

void rowsOn(platform::Engine& engine, int rows) {
  state::of(engine).Main.moveRows(rows);
  scenario::GoMain(engine);
}

void typewriterOff(const platform::Stage& stage, std::string_view object) {
  if (auto* typewriter = stage.component<effects::TextFader>(object)) typewriter->setEnabled(false);
}

void typewritersOff(const platform::Stage& stage) {
  typewriterOff(stage, "MainTextObj");
  typewriterOff(stage, "CenterWTextObj");
  typewriterOff(stage, "CenterBTextObj");
}

void spritePairOn(const platform::Stage& stage, int route) {
  // The guard must precede the lookup: the table ends at route 5, and route 6 would read past it.
  if (!isHeroineRoute(route)) return;
  const RouteEyeCatch& pair = kRouteEyeCatches[static_cast<std::size_t>(route)];
  stage.switchOn(pair.spriteGroup);
  stage.switchOn(pair.spritePose);
}

void fullScreenPicture(platform::Engine& engine, const platform::Stage& stage, PageWaits& w) {
  typewriterOff(stage, "MainTextObj");
  if (runOut(w.T3, engine.deltaTime())) rowsOn(engine, 1);
}

void prologueEyeCatch(platform::Engine& engine, const platform::Stage& stage, PageWaits& w,
                      std::string_view word) {
  float dt = engine.deltaTime();
  if (word == "ICatch01" || word == "ICatch01_2" || word == "ICatch01_3") {
    if (runOut(w.T5, dt)) rowsOn(engine, 1);
  } else if (word == "ICatch01_4") {
    // T3 is first touched in the frame in which T5 runs out, so the fade-out gets its own full
    // wait.
    if (!runOut(w.T5, dt)) return;
    stage.switchOn("EndFade");
    if (runOut(w.T3, dt)) rowsOn(engine, 1);
  }
}

void eyeCatch(platform::Engine& engine, const platform::Stage& stage, PageWaits& w) {
  state::ProcessState& state = state::of(engine);
  const std::string& word = currentRow(state.Main).ManageScene;
  if (state.Title.ProBool) return prologueEyeCatch(engine, stage, w, word);

  const std::optional<EyeCatchTiming> timing = platform::lookup(kEyeCatchTimings, word);
  // A word without a timing, such as "ICatch04", waits for T5, then fades out during T3.
  EyeCatchSequence sequence = timing ? timing->sequence : EyeCatchSequence::Plain;
  float dt = engine.deltaTime();
  switch (sequence) {
    case EyeCatchSequence::Short:
      if (runOut(w.T3, dt)) rowsOn(engine, 1);
      return;
    case EyeCatchSequence::Plain:
      if (!runOut(w.T5, dt)) return;
      break;
    case EyeCatchSequence::WithSprite4:
    case EyeCatchSequence::WithSprite5: {
      if (!runOut(w.T5, dt)) return;
      spritePairOn(stage, state.Main.RootInt);
      // AYM's eighth eye-catch would otherwise fade its background with the sprites.
      if (word == "ICatch08" && state.Main.RootInt == state::kAYM)
        state.fades.clear(*state::fadeClassId("HFade21"));
      // The five-second variant needs T5_2 because T5 is already spent by now. With the lengths
      // given in eye_catches.h, "ICatch02" takes about 5 + 4 + 3 = 12 seconds.
      if (!runOut(sequence == EyeCatchSequence::WithSprite4 ? w.T4 : w.T5_2, dt)) return;
      break;
    }
  }
  // Reached by the plain and sprite sequences only; the short one has returned without a fade-out.
  stage.switchOn("EndFade");
  if (runOut(w.T3, dt)) rowsOn(engine, 1);
}

void sceneChange(platform::Engine& engine, const platform::Stage& stage, PageWaits& w) {
  const std::optional<SceneCommand> command =
      findSceneCommand(currentRow(state::of(engine).Main).ManageScene);
  // A command without a countdown has nothing to wait for here, and the null member pointer must
  // not reach the dereference below.
  if (!command || command->countdown == nullptr) return;
  if (command->typewritersOff) typewritersOff(stage);
  if (!runOut(w.*command->countdown, engine.deltaTime())) return;
  if (command->end == WaitEnd::NextPageGo)
    scenario::NextPageGo(engine);
  else if (command->end == WaitEnd::RowsOn)
    rowsOn(engine, command->rows);
}

// Unlike in an eye-catch, the fade-out is switched on from the first frame and T5 runs alongside
// it.
void darkening(platform::Engine& engine, const platform::Stage& stage, PageWaits& w) {
  stage.switchOn("EndFade");
  if (runOut(w.T5, engine.deltaTime())) rowsOn(engine, 1);
}

}  // namespace

void driveFrame(platform::Engine& engine, PageWaits& waits) {
  platform::Stage stage(engine);
  const state::ProcessState& state = state::of(engine);
  // The order decides when several flags are set: with CGSF and SceneF both up, only the picture's
  // countdown runs. ElseF also needs the row to say "Dark", so a flag still set on another row
  // starts no fade.
  if (waits.CGSF)
    fullScreenPicture(engine, stage, waits);
  else if (waits.ICatchF)
    eyeCatch(engine, stage, waits);
  else if (waits.SceneF)
    sceneChange(engine, stage, waits);
  else if (waits.ElseF && currentRow(state.Main).Else == "Dark")
    darkening(engine, stage, waits);

  // Set after the wait has been served, so a change to VoiceF made by moving rows shows in the
  // same frame.
  stage.set("VoiceOn", state.Main.VoiceF);
  stage.set("VoiceOff", !state.Main.VoiceF);
}

}  // namespace scenario
