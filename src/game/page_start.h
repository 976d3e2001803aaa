// game/page_start.h — opening the game on any page of the book, with the state a reader would have
// there: the route chosen, the row, the chapter value that row belongs to, and the music and fade flags
// a reader brings from the chapter's start.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace game {

class Program;

struct PageStart {
  std::string route;           // "MTR" … "GRD", or "prologue"; any case
  std::optional<int> row;      // a row of the route's sheet, counted from 0
  std::optional<int> chapter;  // a heroine route's chapter value, 1 to 7
  std::string heroine;         // for the prologue: the heroine route it is read for, "MTR" … "NNN"
};

// A page that cannot be opened; the message says why, as the command line should tell it.
class BadPageStart : public std::runtime_error {
 public:
  explicit BadPageStart(const std::string& message) : std::runtime_error(message) {}
};

// Sets the route values and the row as the title screen and the page turns would have left them, and
// requests the route's scene, which then presents the page as every other page is presented. A row is
// opened with the music and the fade flags of the rows read on the way from its chapter's start
// (game/read_along.h). Throws BadPageStart for an unknown route, a row outside the route's sheet, a
// chapter the route lacks, or the prologue without the heroine it is read for (and a heroine for any
// other route), and platform::ContentError when the book cannot be read.
void openPage(Program& program, const PageStart& start);

// "--route needs --row or --chapter", or none: whether the four options make sense together.
std::optional<std::string> pageStartProblem(const std::optional<std::string>& route,
                                            const std::optional<std::string>& row,
                                            const std::optional<std::string>& chapter,
                                            const std::optional<std::string>& heroine, PageStart& start);

}  // namespace game
