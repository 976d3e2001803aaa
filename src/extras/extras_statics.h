// extras/extras_statics.h — the extra screens' values that outlive a scene load.
#pragma once

#include <string>

namespace extras {

struct HanaStatics {
  bool SceneF = false;  // leave the flower screen for the chosen story
};

struct GallaryStatics {
  int PageInt = 0;  // gallery page being shown
};

struct AikotobaStatics {
  std::u16string str;  // the password as typed
  bool GRDF = false;   // a wrong password was entered: its message is showing
};

}  // namespace extras
