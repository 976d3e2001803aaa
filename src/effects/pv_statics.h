// effects/pv_statics.h — the movie sequence's skip request.
#pragma once

namespace effects {

struct PVStatics {
  bool SkipF = false;
};

}  // namespace effects
