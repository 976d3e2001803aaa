// state/extras_statics.h — the extra screens' values that outlive a scene load.
#pragma once

#include <string>

namespace state {

struct HanaStatics {
  bool SceneF = false;  // leave the flower screen for the chosen story
};

struct GallaryStatics {
  static constexpr int kPages = 8;  // the gallery's pages, numbered from 1
  int PageInt = 0;                  // gallery page being shown: 1 to kPages, or 0 before the first visit
};

struct AikotobaStatics {
  std::u16string str;  // the password as typed
  bool GRDF = false;   // a wrong password was entered: its message is showing
};

}  // namespace state
