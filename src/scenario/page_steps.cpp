/*
 * Applies the current row to a freshly loaded page: texts go into labels, named objects are
 * switched on, and fade cues are handed to the controllers or the music player. The lookups in the
 * tables and cues headers translate the row's words, and the functions here act on the answers.
 * They keep nothing between calls, so what outlasts a step is in the stage, the process state or
 * the sound player.
 */
#include "scenario/page_steps.h"

#include "effects/sound.h"
#include "platform/line_breaking_text.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "scenario/choice_panels.h"
#include "scenario/cues/character_cues.h"
#include "scenario/cues/music_cue.h"
#include "scenario/cues/picture_cues.h"
#include "scenario/routes.h"
#include "scenario/row_objects.h"
#include "scenario/scenario_book.h"
#include "scenario/tables/sound_tables.h"
#include "scenario/tables/sprite_lookup.h"
#include "scenario/tables/voice_table.h"

namespace scenario {
namespace {

constexpr std::string_view kBackPageHandler = "BTN.BackPage";

// A missing label is passed over. Text that is not valid UTF-8 empties the label, so the scene's
// authored text does not remain.
void setLabel(const platform::Stage& stage, std::string_view object, std::string_view utf8) {
  if (auto* label = stage.component<platform::TextLabel>(object))
    label->text = platform::utf8ToUtf16(utf8).value_or(std::u16string());
}

}  // namespace

void showPageText(const platform::Stage& stage, const state::MainStatics& main) {
  if (auto* text = stage.component<platform::LineBreakingText>("MainTextObj"))
    text->setSource(platform::utf8ToUtf16(currentRow(main).MainText).value_or(std::u16string()));
}

void showChoicePanel(const platform::Stage& stage, const state::MainStatics& main) {
  const Param& row = currentRow(main);
  // The route test also guards the table index below, so it has to come before kChoicePanels is
  // read.
  if (row.MainText != kChoiceMarker || !isHeroineRoute(main.RootInt)) return;
  const ChoicePanel& panel = kChoicePanels[static_cast<std::size_t>(main.RootInt)];
  stage.switchOn(panel.panel);
  stage.switchOff("TextGamen");
  setLabel(stage, panel.firstLabel, row.Sentaku1);
  setLabel(stage, panel.secondLabel, row.Sentaku2);
}

void showPictures(const platform::Stage& stage, const state::MainStatics& main) {
  const Param& row = currentRow(main);
  // With both background cells empty no picture is looked up at all, not even one the route would
  // add.
  if (row.Haikei1.empty() && row.Haikei2.empty()) return;
  for (const std::string& name : pictureObjects(main.RootInt, row)) stage.switchOn(name);
}

void showSprites(const platform::Stage& stage, const state::MainStatics& main) {
  const Param& row = currentRow(main);
  for (const SpriteSwitch& sprite : spriteSwitches(main.RootInt, row.Kyara1, row.Kyara2)) {
    stage.switchOn(sprite.group);
    stage.switchOn(sprite.pose);
  }
}

// state.fades outlives the scene, and advance clears it when the row moves on, so each page sets
// its cues again from its own row.
void cuePictureFades(state::ProcessState& state) {
  applyPictureCues(currentRow(state.Main), state.fades);
}

// The cues depend on the route as well as the row, so RootInt must be settled by then.
void cueCharacterFades(state::ProcessState& state) {
  applyCharacterCues(currentRow(state.Main), state.Main.RootInt, state.fades);
}

// start calls this after showMusic, so a row with both a track and a cue has its music object
// switched on before the cue acts.
void cueMusic(platform::Engine& engine) {
  switch (musicCue(currentRow(state::of(engine).Main).BFade)) {
    case MusicCue::FadeIn:
      effects::Sound::BGMFadeS(engine);
      break;
    case MusicCue::FadeOut:
      effects::Sound::BGMFadeE(engine);
      break;
    case MusicCue::End:
      effects::Sound::DeleteInstance(engine);
      break;
    case MusicCue::None:
      break;
  }
}

void showMusic(const platform::Stage& stage, const state::MainStatics& main) {
  // Without a name for the cell nothing is switched on or off.
  if (auto name = musicObject(currentRow(main).BGM)) stage.switchOn(*name);
}

void showSoundEffect(const platform::Stage& stage, const state::MainStatics& main) {
  if (auto name = soundEffectObject(currentRow(main).SE)) stage.switchOn(*name);
}

void playVoice(const platform::Stage& stage, const state::ProcessState& state) {
  if (!state.Main.VoiceF) return;
  // RootInt 0 is also the value before any route is chosen, so ProBool is passed along with it.
  for (const std::string& voice :
       voiceObjects(currentRow(state.Main).Voice, state.Main.RootInt, state.Title.ProBool))
    stage.switchOn(voice);
}

void showDeveloperButton(const platform::Stage& stage, const state::MainStatics& main) {
  // Set in both directions, so the button is also hidden when developer mode is off, whatever the
  // scene had authored.
  stage.set("KaihatuBtn", main.KaihatuF);
}

void offerBackPage(const platform::Stage& stage, const state::MainStatics& main) {
  // From the first row of a sheet a step back would leave the book: row -1 reads as another chapter.
  if (main.I <= 0) stage.setControls(kBackPageHandler, false);
}

}  // namespace scenario
