// state/main_statics.h — the story's process-wide values: which route, which row, which settings.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace state {

struct Entity_Sheet;  // the book (state/entity_sheet.h): the story engine reads it, the state only holds it

struct MainStatics {
  int RootInt = 0;                         // route number, 0 to 8: the book's sheet and the choice of scene
  int I = 0;                               // row index in that sheet
  std::shared_ptr<const Entity_Sheet> Es;  // the scenario book, loaded by the first route scene
  bool VoiceF = true;                      // voice lines play
  bool KaihatuF = false;                   // developer mode

  // Every page move goes through here. It stops at the ends of int rather than wrap: a row outside the
  // book already reads as an empty page, and a scripted or corrupt row may sit at either end.
  void moveRows(int rows) {
    std::int64_t to = static_cast<std::int64_t>(I) + rows;
    I = static_cast<int>(
        std::clamp<std::int64_t>(to, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
};

}  // namespace state
