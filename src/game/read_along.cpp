#include "game/read_along.h"

#include <algorithm>
#include <string>
#include <vector>

#include "effects/sound.h"
#include "platform/audio_source.h"
#include "platform/word_table.h"
#include "scenario/chapter_rows.h"
#include "scenario/choice_panels.h"
#include "scenario/cues/character_cues.h"
#include "scenario/cues/music_cue.h"
#include "scenario/cues/picture_cues.h"
#include "scenario/else_words.h"
#include "scenario/eye_catches.h"
#include "scenario/important_choices.h"
#include "scenario/pv_route_movies.h"
#include "scenario/routes.h"
#include "scenario/scene_commands.h"
#include "scenario/tables/choice_offsets.h"
#include "scenario/tables/jump_words.h"
#include "scenario/tables/sound_tables.h"
#include "state/route_numbers.h"

namespace game {
namespace {

using scenario::Param;

// One way off a page, and what it does to what the reader carries.
struct Turn {
  int to;
  bool pageAdvance = false;  // a tap or a timed page turn: no fade of the page carries over
  bool endsMusic = false;    // a movie that ends the music playing across pages
};

int chapterStart(int route, int row) {
  if (!scenario::isHeroineRoute(route)) return 0;
  int start = 0;
  for (int first : scenario::kChapterRows[static_cast<std::size_t>(route)].start)
    if (first <= row) start = std::max(start, first);
  return start;
}

std::optional<scenario::ElseCommand> elseCommand(std::string_view word) {
  const std::optional<scenario::ElseWord> command = platform::lookup(scenario::kElseCommands, word);
  return command ? std::optional(command->command) : std::nullopt;
}

int flowerOffset(int heroine) {
  if (!scenario::isHeroineRoute(heroine)) return 0;
  const auto chosen = scenario::kRoutes[static_cast<std::size_t>(heroine)].chapter;
  for (const scenario::FlowerBranch& branch : scenario::kSentakuPOffsets)
    if (branch.chapter == chosen) return branch.offset;
  return 0;
}

// "MovieR" comes back to the route after a heroine's ending or MEK's special movie; her opening begins
// the route anew, which is another chapter's start, and the hidden route's ending leaves for the title.
std::vector<Turn> movieReturn(int route, int row) {
  if (!scenario::isHeroineRoute(route)) return {};
  const auto& movies = scenario::kRouteMovies[static_cast<std::size_t>(route - 1)];
  if (movies.specialMovie != nullptr && row == movies.specialRow)
    return {{row + scenario::kSpecialMovieAdvance, false, true}};
  if (scenario::chapterOfRow(route, row) == 1) return {};
  return {{row + movies.endingAdvance}};
}

// In the order the page's controls act: the row commands that leave, the movie, a panel's options (the
// first first), then the page's wait or the tap.
std::vector<Turn> turnsFrom(const scenario::Sheet& sheet, int route, int heroine, int row) {
  const Param& p = sheet.list[static_cast<std::size_t>(row)];
  const std::optional<scenario::ElseCommand> command = elseCommand(p.Else);
  if (command == scenario::ElseCommand::Title) return {};
  if (command == scenario::ElseCommand::DarkGo) return {{row + 1}};
  if (route == state::kPrologue && p.Else == scenario::kHandOverWord) return {};
  if (p.ManageScene == scenario::kEndingMovieWord)
    return route == state::kPrologue ? std::vector<Turn>{} : movieReturn(route, row);

  const auto index = static_cast<std::size_t>(route);
  if (scenario::isHeroineRoute(route) &&
      (p.MainText == scenario::kChoiceMarker || scenario::isImportantChoiceWord(route, p.Else)))
    return {{row + scenario::choiceOffset(scenario::kSentaku1Offsets[index], p)},
            {row + scenario::choiceOffset(scenario::kSentaku2Offsets[index], p)}};
  if (route == state::kPrologue && p.Else == scenario::kFlowerPanelWord)
    return {{row + flowerOffset(heroine)}};

  const std::optional<scenario::SceneCommand> scene = scenario::findSceneCommand(p.ManageScene);
  if ((scene && scene->setCGSF) || scenario::isEyeCatchWord(route, p.ManageScene) ||
      command == scenario::ElseCommand::Dark)
    return {{row + 1}};
  if (scene && scene->setSceneF) {
    if (scene->end == scenario::WaitEnd::NextPageGo)
      return {{row + scenario::rowsToMove(p.ManageScene), true}};
    return {{row + scene->rows}};
  }
  if (scene && scene->nextPageOff) return {};
  return {{row + scenario::rowsToMove(p.ManageScene), true}};
}

// As the presenter's music and cue steps have it; the volume is where the cue's fade ends.
void replayRow(const Param& p, int route, ReadAlong& along) {
  scenario::applyPictureCues(p, along.fades);
  scenario::applyCharacterCues(p, route, along.fades);
  if (auto object = scenario::musicObject(p.BGM); object && !along.music)
    along.music = reading::LiveMusic{*object, platform::AudioSource{}.volume};
  switch (scenario::musicCue(p.BFade)) {
    case scenario::MusicCue::FadeIn:
      if (along.music) along.music->volume = effects::Sound::kFadedInVolume;
      break;
    case scenario::MusicCue::FadeOut:
      if (along.music) along.music->volume = effects::Sound::kFadedOutVolume;
      break;
    case scenario::MusicCue::End:
      along.music.reset();
      break;
    case scenario::MusicCue::None:
      break;
  }
}

}  // namespace

ReadAlong readAlong(const scenario::Sheet& sheet, int route, int heroine, int row) {
  ReadAlong along;
  along.from = chapterStart(route, row);
  const int size = static_cast<int>(sheet.list.size());
  if (along.from >= size || row < 0 || row >= size) return along;

  // Depth first, each page's turns in their order: the first way found takes the first option at every
  // choice it can.
  struct Step {
    int row;
    std::vector<Turn> turns;
    std::size_t next = 0;
  };
  std::vector<bool> seen(sheet.list.size(), false);
  std::vector<Step> way{{along.from, turnsFrom(sheet, route, heroine, along.from)}};
  seen[static_cast<std::size_t>(along.from)] = true;
  while (!way.empty() && way.back().row != row) {
    Step& step = way.back();
    if (step.next == step.turns.size()) {
      way.pop_back();
      continue;
    }
    const int to = step.turns[step.next++].to;
    if (to < 0 || to >= size || seen[static_cast<std::size_t>(to)]) continue;
    seen[static_cast<std::size_t>(to)] = true;
    way.push_back({to, turnsFrom(sheet, route, heroine, to)});
  }
  if (way.empty()) return along;

  along.reached = true;
  for (std::size_t i = 0; i + 1 < way.size(); ++i) {
    replayRow(sheet.list[static_cast<std::size_t>(way[i].row)], route, along);
    const Turn& turn = way[i].turns[way[i].next - 1];
    if (turn.pageAdvance) along.fades.clearForPageAdvance();
    if (turn.endsMusic) along.music.reset();
  }
  return along;
}

}  // namespace game
