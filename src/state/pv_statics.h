// state/pv_statics.h — the movie sequence's skip request.
#pragma once

namespace state {

struct PVStatics {
  bool SkipF = false;
};

}  // namespace state
