// scenario/page_waits.h — the waiting states a row command puts its page in, and their countdowns.
#pragma once

namespace scenario {

// Fresh with every page: every load of a route scene makes a new Main.
struct PageWaits {
  bool SceneF = false;   // a timed scene change is running
  bool CGSF = false;     // a full-screen or closing picture holds the story text back
  bool ICatchF = false;  // an eye-catch is showing
  bool ElseF = false;    // the page is darkening
  float T1 = 1;
  float T2 = 2;
  float T3 = 3;
  float T4 = 4;
  float T5 = 5;
  float T5_2 = 5;
  float T7 = 7;
};

}  // namespace scenario
