// scenario/main_statics.h — the story's process-wide values: which route, which row, which settings.
#pragma once

#include <memory>

#include "scenario/entity_sheet.h"

namespace scenario {

struct MainStatics {
  int RootInt = 0;                         // route number, 0 to 8: the book's sheet and the choice of scene
  int I = 0;                               // row index in that sheet
  std::shared_ptr<const Entity_Sheet> Es;  // the scenario book, loaded by the first route scene
  bool VoiceF = true;                      // voice lines play
  bool KaihatuF = false;                   // developer mode
};

}  // namespace scenario
