/*
 * Follows (row, player) pairs breadth-first from a chapter start, so a row counts as new whenever
 * it is reached with another BGM state. For each pair, play works out what the row does to the
 * player, warning on the way, and pageMoves gives the rows that state is carried to. Each start
 * gets its own walk, while the rows already warned about are shared by the walks of one sheet.
 */
#include "book/music_paths.h"

#include <deque>
#include <set>
#include <tuple>

#include "book/page_moves.h"
#include "book/story_paths.h"
#include "scenario/cues/music_cue.h"
#include "scenario/scene_commands.h"
#include "scenario/tables/sound_tables.h"

namespace book {
namespace {

using scenario::MusicCue;
using scenario::Param;

// What the BGM player holds as a page begins. Every chapter start comes from the title, and every movie
// sequence ends the player, so both begin with none.
struct Player {
  enum class Holds { Nothing, Playing, FadedOut };
  Holds holds = Holds::Nothing;
  int music = 0;      // the BGM number it holds
  int startRow = -1;  // where that music started
  int fadedRow = -1;  // where BFade "E" faded it out

  // All four fields count, as the warnings quote startRow and fadedRow. Their values come from the
  // sheet's own rows, so the states are finite and the walk ends even where rows loop back.
  auto key() const { return std::tie(holds, music, startRow, fadedRow); }
  bool operator<(const Player& other) const { return key() < other.key(); }
};

std::string bgm(int music) {
  return "BGM " + std::to_string(music);
}

class MusicWalk {
 public:
  MusicWalk(const scenario::Sheet& sheet, int route, ProblemList& problems, std::set<int>& told)
      : sheet_(sheet), route_(route), problems_(problems), told_(told), seen_(sheet.list.size()) {}

  void from(const ChapterStart& start) {
    std::deque<std::pair<int, Player>> queue{{start.row, Player{}}};
    seen_[static_cast<std::size_t>(start.row)].insert(Player{});
    while (!queue.empty()) {
      const auto [row, before] = queue.front();
      queue.pop_front();
      const Param& p = sheet_.list[static_cast<std::size_t>(row)];
      const Player after = play(row, p, before);
      // play has run first, so music on the movie's own row is still checked before the player is
      // dropped.
      const Player next = p.ManageScene == scenario::kEndingMovieWord ? Player{} : after;
      for (const Move& move : pageMoves(sheet_, route_, row, start.heroine)) {
        if (move.kind != MoveKind::Row || move.to < 0 || move.to >= static_cast<int>(sheet_.list.size()))
          continue;
        // Marked when queued, not when taken out, so two moves to one row with the same player
        // queue it once.
        if (seen_[static_cast<std::size_t>(move.to)].insert(next).second) queue.emplace_back(move.to, next);
      }
    }
  }

 private:
  // The page presenter's order: the row's music is switched on, then its BFade cue calls the player.
  Player play(int row, const Param& p, Player player) {
    const MusicCue cue = scenario::musicCue(p.BFade);
    if (scenario::musicObject(p.BGM)) {
      if (player.holds == Player::Holds::FadedOut)
        warn(row, bgm(p.BGM) + " never starts: " + bgm(player.music) + " of row " +
                      std::to_string(player.startRow) + " was faded out at row " +
                      std::to_string(player.fadedRow) +
                      " (BFade \"E\"), and a faded player still holds its music, silent, until BFade \"M\" "
                      "ends it; end it with BFade M first");
      else if (player.holds == Player::Holds::Playing && player.music != p.BGM)
        warn(row, bgm(p.BGM) + " never starts: " + bgm(player.music) + " of row " +
                      std::to_string(player.startRow) +
                      " still plays, and the player keeps its music until BFade \"M\" ends it; end it with "
                      "BFade M first");
      else if (cue == MusicCue::End)
        warn(row, bgm(p.BGM) +
                      " never plays: BFade \"M\" on its own row ends it as it starts; put \"M\" on "
                      "the row before");
      // An occupied player stays as it is. Where 3 and 5 both name music, BGM 3 on row 10 gives
      // {Playing, 3, 10, -1}; BGM 5 on row 12 then draws a warning and changes nothing here, while
      // BGM 3 again passes without one.
      if (player.holds == Player::Holds::Nothing) player = {Player::Holds::Playing, p.BGM, row, -1};
    }
    if (player.holds == Player::Holds::Nothing) return player;
    if (cue == MusicCue::End) return Player{};
    if (cue == MusicCue::FadeOut && player.holds == Player::Holds::Playing) {
      player.holds = Player::Holds::FadedOut;
      player.fadedRow = row;
    }
    if (cue == MusicCue::FadeIn) {
      player.holds = Player::Holds::Playing;
      // Cleared so that music faded in again equals music never faded, and the walk does not
      // follow both.
      player.fadedRow = -1;
    }
    return player;
  }

  void warn(int row, std::string message) {
    // Only the first finding of a row is kept, even if another path fails there for another
    // reason.
    if (told_.insert(row).second) problems_.warning(route_, row, "BGM", std::move(message));
  }

  const scenario::Sheet& sheet_;
  int route_;
  ProblemList& problems_;
  std::set<int>& told_;
  std::vector<std::set<Player>> seen_;  // by row: the players a page was already reached with
};

}  // namespace

void checkMusic(const scenario::Entity_Sheet& book, ProblemList& problems) {
  std::vector<std::set<int>> told(book.sheets.size());
  for (const ChapterStart& start : chapterStarts(book)) {
    const scenario::Sheet& sheet = book.sheets[static_cast<std::size_t>(start.sheet)];
    // MusicWalk::from indexes the sheet by start.row unchecked, so a start outside it has to be
    // dropped here.
    if (start.row < 0 || start.row >= static_cast<int>(sheet.list.size())) continue;
    MusicWalk(sheet, start.sheet, problems, told[static_cast<std::size_t>(start.sheet)]).from(start);
  }
}

}  // namespace book
