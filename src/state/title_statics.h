// state/title_statics.h — the title screen's selection and leave requests, kept across scene loads.
#pragma once

namespace state {

struct TitleStatics {
  bool EndF = false;      // a destination was chosen: fade out and leave
  bool HanaF = false;     // … for the flower screen
  bool GallaryF = false;  // … for the gallery
  bool ProBool = false;   // play the prologue before the chosen route
  // Chapter value per route: 0 not chosen, otherwise the chapter being played.
  int MTRInt = 0;
  int MHMInt = 0;
  int MEKInt = 0;
  int AYMInt = 0;
  int NNNInt = 0;
  int TEAInt = 0;
  int YKMInt = 0;
  int GRDInt = 0;
};

}  // namespace state
