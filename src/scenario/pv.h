// scenario/pv.h — PV, the controller of "MovieR": plays the movie the story handed over for (a route's
// opening, its ending, the special movie of MEK or the hidden route's ending) and then returns to the
// story, or to the title after the hidden route.
#pragma once

#include <tuple>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace scenario {

class PV final : public platform::ComponentOf<PV> {
 public:
  float t3 = 3;
  float t2 = 2;
  float t25 = 25;
  float t135 = 135;
  float t95 = 95;
  float t133 = 133;
  platform::ObjectRef S;
  platform::ObjectRef E;
  platform::ObjectRef MTROP;
  platform::ObjectRef MTRED;
  platform::ObjectRef MTROP2;
  platform::ObjectRef MHMOP;
  platform::ObjectRef MHMED;
  platform::ObjectRef MHMOP2;
  platform::ObjectRef MEKOP;
  platform::ObjectRef MEKED;
  platform::ObjectRef MEKOP2;
  platform::ObjectRef AYMOP;
  platform::ObjectRef AYMED;
  platform::ObjectRef AYMOP2;
  platform::ObjectRef NNNOP;
  platform::ObjectRef NNNED;
  platform::ObjectRef NNNOP2;
  platform::ObjectRef GRDED2;
  platform::ObjectRef MEKEN;
  bool BGMF = false;  // the opening's music fade-out has been asked for
  platform::ObjectRef BGM;
  bool F = false;  // the hidden route's music fade-out has been asked for

  // Not authored: each stage object is found by its field's name in the scene, and one the scene lacks
  // is passed over.
  static constexpr auto kFields = std::tuple{
      platform::found("S", &PV::S),           platform::found("E", &PV::E),
      platform::found("MTROP", &PV::MTROP),   platform::found("MTRED", &PV::MTRED),
      platform::found("MTROP2", &PV::MTROP2), platform::found("MHMOP", &PV::MHMOP),
      platform::found("MHMED", &PV::MHMED),   platform::found("MHMOP2", &PV::MHMOP2),
      platform::found("MEKOP", &PV::MEKOP),   platform::found("MEKED", &PV::MEKED),
      platform::found("MEKOP2", &PV::MEKOP2), platform::found("AYMOP", &PV::AYMOP),
      platform::found("AYMED", &PV::AYMED),   platform::found("AYMOP2", &PV::AYMOP2),
      platform::found("NNNOP", &PV::NNNOP),   platform::found("NNNED", &PV::NNNED),
      platform::found("NNNOP2", &PV::NNNOP2), platform::found("GRDED2", &PV::GRDED2),
      platform::found("MEKEN", &PV::MEKEN),   platform::found("BGM", &PV::BGM),
  };

  // One heroine route's movies and where the story resumes after them; the table is in pv.cpp.
  struct RouteMovies;

 protected:
  void start() override;
  void update() override;

 private:
  void playOpening(const RouteMovies& route);
  void playEnding(const RouteMovies& route);
  void playSpecialMovie();
  void playHiddenEnding();

  bool takeSkip();
  void enterRouteStart();
  void resumeStory(int rows, bool endMusic);
  void leaveForTitle();

  // The row moves once per visit, even when the movie runs out in the frame a skip arrives.
  bool rowMoved_ = false;
};

}  // namespace scenario
