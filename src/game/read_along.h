// game/read_along.h — what a reader who read from the chapter's start to a page carries onto it: the
// music that outlives the page loads, with its volume, and the fade flags. The way there follows the
// page turns (a tap by the row's jump word, a timed page as its wait ends it, a movie's return, and at
// each choice the first option unless only another one leads there). Of each row on the way only its
// music and its fade cues are replayed: no row command runs, so nothing is written to the progress.
#pragma once

#include <optional>

#include "reading/resume_point.h"
#include "scenario/entity_sheet.h"
#include "state/fade_flags.h"

namespace game {

struct ReadAlong {
  int from = 0;          // the chapter's start the way begins at
  bool reached = false;  // whether page turns from there reach the row at all
  state::FadeFlags fades;
  std::optional<reading::LiveMusic> music;
};

// Row `row` of `sheet`, read in route `route`. `heroine` is the heroine route whose chapter value is 1
// while the prologue is read (1 to 5); other routes ignore it.
ReadAlong readAlong(const scenario::Sheet& sheet, int route, int heroine, int row);

}  // namespace game
