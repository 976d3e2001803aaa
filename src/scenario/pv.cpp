/*
 * Shows the movie that fits the chapter values and the current row, then leaves by timer or skip.
 * start switches the objects on, and update repeats the same route tests to pick the countdown.
 * Openings lead to row 0, endings and the special movie to a later row, and the hidden ending to
 * the title.
 */
#include "scenario/pv.h"

#include <array>

#include "effects/sound.h"
#include "platform/engine.h"
#include "scenario/page_turn.h"
#include "scenario/pv_route_movies.h"
#include "state/process_state.h"
#include "state/scene_names.h"

namespace scenario {
namespace {

// Tested before the chapter value in both start and update, so the special movie wins over an
// opening or ending.
bool playsSpecialMovie(const PV::RouteMovies& route, int row) {
  return route.specialMovie != nullptr && row == route.specialRow;
}

}  // namespace

void PV::start() {
  const state::ProcessState& state = state::of(engine());
  S.setActive(true);
  BGM.setActive(true);
  MTROP.setActive(false);
  MTRED.setActive(false);
  for (const RouteMovies& route : kRouteMovies) {
    int chapter = state.Title.*route.chapter;
    // Zero or less means this route has no chapter in progress.
    if (chapter <= 0) continue;
    if (playsSpecialMovie(route, state.Main.I)) {
      // The special movie carries its own music.
      (this->*route.specialMovie).setActive(true);
      BGM.setActive(false);
    } else if (chapter == 1) {
      (this->*route.opening).setActive(true);
    } else if (chapter >= 4) {
      (this->*route.ending).setActive(true);
    }
  }
  if (state.Title.GRDInt > 0) GRDED2.setActive(true);
}

void PV::update() {
  const state::ProcessState& state = state::of(engine());
  for (const RouteMovies& route : kRouteMovies) {
    int chapter = state.Title.*route.chapter;
    if (chapter <= 0) continue;
    if (playsSpecialMovie(route, state.Main.I))
      playSpecialMovie();
    else if (chapter == 1)
      playOpening(route);
    else
      playEnding(route);
  }
  if (state.Title.GRDInt > 0) playHiddenEnding();
}

// The timers run one after another: 95, then 3, then 2, about 100 seconds in all. A skip ends the
// opening at any stage.
void PV::playOpening(const RouteMovies& route) {
  const float dt = engine().deltaTime();
  t95 -= dt;
  if (t95 <= 0) {
    (this->*route.openingPart2).setActive(true);
    t3 -= dt;
    if (t3 <= 0) {
      E.setActive(true);
      // This branch runs every frame once t3 is spent; the flag lets the fade start only once.
      if (!BGMF) {
        BGMF = true;
        effects::Sound::BGMFadeE(engine());
      }
      t2 -= dt;
      if (t2 <= 0) enterRouteStart();
    }
  }
  if (takeSkip()) enterRouteStart();
}

void PV::playEnding(const RouteMovies& route) {
  t135 -= engine().deltaTime();
  if (t135 <= 0) resumeStory(route.endingAdvance, false);
  if (takeSkip()) resumeStory(route.endingAdvance, false);
}

void PV::playSpecialMovie() {
  t25 -= engine().deltaTime();
  if (t25 <= 0) resumeStory(kSpecialMovieAdvance, true);
  if (takeSkip()) resumeStory(kSpecialMovieAdvance, true);
}

void PV::playHiddenEnding() {
  const float dt = engine().deltaTime();
  t133 -= dt;
  if (t133 <= 0) {
    if (!F) {
      F = true;
      effects::Sound::BGMFadeE(engine());
    }
    t3 -= dt;
    if (t3 <= 0) leaveForTitle();
  }
  if (takeSkip()) leaveForTitle();
}

// Reading a skip request also clears it, so one request is answered once.
bool PV::takeSkip() {
  bool& skip = state::of(engine()).PV.SkipF;
  if (!skip) return false;
  skip = false;
  return true;
}

void PV::enterRouteStart() {
  // Openings play at chapter 1, and enterRoute moves row 0 only for chapters 2 to 7, so the story
  // begins at row 0.
  state::of(engine()).Main.I = 0;
  effects::Sound::DeleteInstance(engine());
  scenario::GoMain(engine());
}

// `rows` counts from the row that called the movie: the special movie at 474 resumes at 475.
void PV::resumeStory(int rows, bool endMusic) {
  if (!rowMoved_) {
    state::of(engine()).Main.moveRows(rows);
    rowMoved_ = true;
  }
  if (endMusic) effects::Sound::DeleteInstance(engine());
  scenario::GoMain(engine());
}

void PV::leaveForTitle() {
  effects::Sound::DeleteInstance(engine());
  engine().loadScene(state::kTitleScene);
}

}  // namespace scenario
