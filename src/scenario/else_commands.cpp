/*
 * Acts on the Else word of the current row: first a command common to all routes, then the words
 * that depend on where the story stands. runElseCommands bundles the engine, state, stage and page
 * waits into one Context, and the handlers work through it by switching scene objects, arming a
 * wait, saving progress or moving the row. After the command the row is read again, and its word
 * goes to prologue while ProBool is set, otherwise to heroineRoute for a heroine route. A word
 * unknown to a step is passed over, so one word may act in both steps, in one or in neither.
 */
#include "scenario/else_commands.h"

#include <array>
#include <string_view>

#include "platform/stage.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "platform/word_table.h"
#include "progress/progress.h"
#include "scenario/centre_text.h"
#include "scenario/closing_message.h"
#include "scenario/else_words.h"
#include "scenario/ending_lines.h"
#include "scenario/flower_names.h"
#include "scenario/important_choices.h"
#include "scenario/page_turn.h"
#include "scenario/routes.h"
#include "scenario/scenario_book.h"
#include "state/process_state.h"
#include "state/scene_names.h"
#include "state/settings.h"

namespace scenario {
namespace {

struct Context {
  platform::Engine& engine;
  state::ProcessState& state;
  const platform::Stage& stage;
  PageWaits& waits;
};

// Shaken together, shown or not; objects a scene lacks are passed over.
constexpr std::array<std::string_view, 9> kShaken = {"Haikei09_2", "Haikei10",  "Haikei11",
                                                     "Haikei12_2", "cgMTR05_4", "cgMTR05_6",
                                                     "cgMTR05_8",  "Haikei03",  "blood1"};

void nullHaikei(Context& c) {
  c.stage.switchOff("TextHaikei");
  c.stage.switchOff("Menu");
}

// The shake's amplitude counts in units of 100 canvas units, so 0.2 is a jolt of up to 20 canvas units,
// one that can be seen on the 1600 x 900 canvas; every other position is in canvas units.
constexpr float kShakeUnit = 100;

void shake(Context& c) {
  for (std::string_view name : kShaken)
    if (auto* object = c.stage.object(name))
      c.engine.tweens().shake(*object, {0.2f * kShakeUnit, 0.2f * kShakeUnit}, 0.8f);
}

// Only arms the wait. While ElseF is set and the row still says "Dark", the frame driver fades out
// and moves one row on once T5 has run out, unless a picture, eye-catch or scene wait takes
// precedence.
void dark(Context& c) {
  c.waits.ElseF = true;
  c.stage.switchOff("NextPage");
}

void title(Context& c) {
  c.stage.switchOn("AllBlack");
  c.stage.switchOff("MainTextObj");
  c.stage.switchOff("CenterWTextObj");
  c.stage.switchOff("CenterBTextObj");
  c.engine.loadScene(state::kTitleScene);
}

// The step is a template argument, so Save1 to Save4 share one body; Save5 and Save6 go to
// trueEnding and flower instead.
template <int N>
void save(Context& c) {
  progress::chapterStep(c.engine.store(), c.engine.log(), c.state.Main.RootInt, N);
}

void trueEnding(Context& c) {
  progress::markTrueEnding(c.engine.store(), c.engine.log(), c.state.Main.RootInt);
}

void flower(Context& c) {
  progress::markFlower(c.engine.store(), c.engine.log(), c.state.Main.RootInt);
}

// The row moves before GoMain is called, and runElseCommands then reads the new row's Else, not
// "DarkGo".
void darkGo(Context& c) {
  c.state.Main.moveRows(1);
  c.stage.switchOn("StartFade");
  scenario::GoMain(c.engine);
}

void run(ElseCommand command, Context& c) {
  switch (command) {
    case ElseCommand::NullHaikei:
      return nullHaikei(c);
    case ElseCommand::Shake:
      return shake(c);
    case ElseCommand::Dark:
      return dark(c);
    case ElseCommand::Title:
      return title(c);
    case ElseCommand::Save1:
      return save<1>(c);
    case ElseCommand::Save2:
      return save<2>(c);
    case ElseCommand::Save3:
      return save<3>(c);
    case ElseCommand::Save4:
      return save<4>(c);
    case ElseCommand::Save5:
      return trueEnding(c);
    case ElseCommand::Save6:
      return flower(c);
    case ElseCommand::DarkGo:
      return darkGo(c);
  }
}

// Text that cannot be converted becomes an empty string, so the label or display is blank instead
// of the page failing.
std::u16string utf16(std::string_view utf8) {
  return platform::utf8ToUtf16(utf8).value_or(std::u16string());
}

void prologue(Context& c, std::string_view word) {
  if (word == kFlowerPanelWord) {
    c.stage.switchOn("SentakuP");
    c.stage.switchOff("TextGamen");
    // Only the first match counts: with MTRInt 0 and both MHMInt and MEKInt 1, the label reads
    // アジサイ. If no value is 1, the label keeps the text it had.
    for (const auto& flower : kFlowerNames)
      if (c.state.Title.*flower.chapter == 1) {
        if (auto* label = c.stage.component<platform::TextLabel>("SentakuP_Txt"))
          label->text = utf16(flower.name);
        break;
      }
  } else if (word == kHandOverWord) {
    // Cleared before the scene is loaded: this dispatch and the frame driver's eye-catches both
    // test ProBool, and take the route's branch from here on.
    c.state.Title.ProBool = false;
    c.engine.loadScene(state::kMovieScene);
  }
}

// The three checks are independent, and the choice loop does not stop at its first match. An
// ending line must equal the whole Else text and belong to this route; the same text in another
// route shows nothing.
void heroineRoute(Context& c, std::string_view word) {
  int route = c.state.Main.RootInt;
  for (const auto& choice : kImportantChoices)
    if (choice.route == route && choice.word == word) {
      c.stage.switchOn(choice.panel);
      c.stage.switchOff("TextGamen");
    }
  if (const EndingLine* line = findEndingLine(route, word)) {
    if (line->colour == LineColour::White)
      showCentredWhiteText(c.stage, utf16(line->text));
    else
      showCentredBlackText(c.stage, utf16(line->text));
  }
  // The piece number is not the route number: route 3 hands out character 4 and route 4 character
  // 3.
  if (word == kClosingWord)
    showClosingDisplay(
        c.stage, closingMessage(route, state::settings(c.engine).clearPassword, c.engine.translation()));
}

}  // namespace

void runElseCommands(platform::Engine& engine, PageWaits& waits) {
  state::ProcessState& state = state::of(engine);
  if (currentRow(state.Main).Else.empty()) return;
  platform::Stage stage(engine);
  Context context{engine, state, stage, waits};
  const std::string& word = currentRow(state.Main).Else;
  if (const std::optional<ElseWord> command = platform::lookup(kElseCommands, word))
    run(command->command, context);
  // "DarkGo" has moved the row: what follows reads the row it moved to.
  const std::string& now = currentRow(state.Main).Else;
  // ProBool is tested first, so RootInt has no say during the prologue.
  if (state.Title.ProBool)
    prologue(context, now);
  else if (isHeroineRoute(state.Main.RootInt))
    heroineRoute(context, now);
}

}  // namespace scenario
