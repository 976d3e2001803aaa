// state/entity_sheet.h — the scenario book: one sheet of rows per route, one row per page. Plain data
// held process-wide (MainStatics::Es); the story engine loads and reads it (scenario/book_loader).
#pragma once

#include <string>
#include <vector>

namespace state {

struct Entity_Sheet {
  // One row of a sheet, the 18 fields in their authored order. The names are the authors' own, half
  // Japanese: haikei is a background, kyara a character, sentaku a choice.
  struct Param {
    int Index = 0;            // the row's number as authored; rows are addressed by position
    std::string MainText;     // the page's text; "選択肢" makes a choice page, a marker an important one
    std::string Haikei1;      // picture: a background, overlay, day title or event picture
    std::string Haikei2;      // second picture, from the same names
    std::string HFade1;       // picture fade cue: what it fades, then "S" in or "E" out
    std::string HFade2;       // second picture fade cue
    int Kyara1 = 0;           // character sprite code
    int Kyara2 = 0;           // second character sprite code
    std::string KFade1;       // character sprite fade cue
    std::string KFade2;       // second character sprite fade cue
    int BGM = 0;              // background music number
    std::string BFade;        // music fade cue: "S" in, "E" out, "M" ends the music
    int SE = 0;               // sound effect number
    int Voice = 0;            // voice line code
    std::string ManageScene;  // the page's command: scene change, timed advance, eye-catch or jump
    std::string Sentaku1;     // choice: the label of a choice page's first option
    std::string Sentaku2;     // … of its second option
    std::string Else;         // a second command, or a closing line of a route's ending
  };

  struct Sheet {
    std::string name;  // for the authors; sheets are addressed by position (the route number)
    std::vector<Param> list;
  };

  std::vector<Sheet> sheets;
};

}  // namespace state
