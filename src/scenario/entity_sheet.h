// scenario/entity_sheet.h — the scenario book: one sheet of rows per route, one row per page.
#pragma once

#include <string>
#include <vector>

namespace scenario {

struct Entity_Sheet {
  // One row of a sheet, the 18 fields in their authored order.
  struct Param {
    int Index = 0;  // the row's number as authored; rows are addressed by position
    std::string MainText;
    std::string Haikei1;
    std::string Haikei2;
    std::string HFade1;
    std::string HFade2;
    int Kyara1 = 0;
    int Kyara2 = 0;
    std::string KFade1;
    std::string KFade2;
    int BGM = 0;
    std::string BFade;
    int SE = 0;
    int Voice = 0;
    std::string ManageScene;
    std::string Sentaku1;
    std::string Sentaku2;
    std::string Else;
  };

  struct Sheet {
    std::string name;  // for the authors; sheets are addressed by position (the route number)
    std::vector<Param> list;
  };

  std::vector<Sheet> sheets;
};

using Param = Entity_Sheet::Param;
using Sheet = Entity_Sheet::Sheet;

}  // namespace scenario
