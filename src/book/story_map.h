// book/story_map.h — the shape of the story as one self-contained web page: each route as its chapters,
// the pages between two turns of the story as one node, and every way a node moves on drawn as an edge.
#pragma once

#include <string>
#include <vector>

#include "book/book_check.h"
#include "scenario/entity_sheet.h"

namespace book {

enum class ExitKind {
  Tap,     // on to the next page
  Choice,  // an option of a panel
  Timed,   // a timed command, an eye-catch or the darkening
  Jump,    // a command that moves more than one row
  Ending,  // the return from a heroine's ending movie
  Leaves,  // out of the route for good
  Stuck,   // nothing moves the story on, or a move past the sheet's end
};

struct MapExit {
  ExitKind kind = ExitKind::Tap;
  int toNode = -1;  // -1 when it leaves the sheet
  int toRow = -1;
  std::string label;  // the option's label, or what makes the move
};

// The rows from `first` to `last` of one sheet, read one after another without a turn.
struct MapNode {
  int sheet = 0;
  int first = 0;
  int last = 0;
  int chapter = 0;                     // heroine routes: the chapter value of its first row, else 0
  bool start = false;                  // a chapter starts here
  std::vector<MapExit> exits;          // from its last row
  std::vector<std::string> problems;   // what check found on its rows
  std::vector<int> musicStarts;        // the BGM its rows start, in row order
  std::vector<std::string> musicEnds;  // "fades out" (BFade E), "ends" (BFade M), in row order
  int voices = 0;                      // rows that play a voice line
  int optionsMeetAt = -1;              // a choice whose options all continue at this one row
};

struct StoryMap {
  std::vector<MapNode> nodes;  // by sheet, then row
};

StoryMap storyMap(const scenario::Entity_Sheet& book, const CheckReport& report);

// One HTML file: inline SVG, styles and script, nothing fetched. Clicking a node shows its rows, each
// with its sheet file and spreadsheet row ("book/1_MTR.csv:45").
std::string storyMapHtml(const scenario::Entity_Sheet& book, const StoryMap& map, const CheckReport& report,
                         const std::string& title);

}  // namespace book
