// scenario/pv.h — PV, the controller of "MovieR": plays the movie the story handed over for (a route's
// opening, its ending, the special movie of MEK or the hidden route's ending) and then returns to the
// story, or to the title after the hidden route.
#pragma once

#include <string>
#include <utility>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace scenario {

// The stage objects are found by their field names in the scene; one the scene lacks is passed over.
inline platform::ObjectRef stageObjectNamed(std::string name) {
  platform::ObjectRef ref;
  ref.name = std::move(name);
  return ref;
}

class PV final : public platform::ComponentOf<PV> {
 public:
  float t3 = 3;
  float t2 = 2;
  float t25 = 25;
  float t135 = 135;
  float t95 = 95;
  float t133 = 133;
  platform::ObjectRef S = stageObjectNamed("S");
  platform::ObjectRef E = stageObjectNamed("E");
  platform::ObjectRef MTROP = stageObjectNamed("MTROP");
  platform::ObjectRef MTRED = stageObjectNamed("MTRED");
  platform::ObjectRef MTROP2 = stageObjectNamed("MTROP2");
  platform::ObjectRef MHMOP = stageObjectNamed("MHMOP");
  platform::ObjectRef MHMED = stageObjectNamed("MHMED");
  platform::ObjectRef MHMOP2 = stageObjectNamed("MHMOP2");
  platform::ObjectRef MEKOP = stageObjectNamed("MEKOP");
  platform::ObjectRef MEKED = stageObjectNamed("MEKED");
  platform::ObjectRef MEKOP2 = stageObjectNamed("MEKOP2");
  platform::ObjectRef AYMOP = stageObjectNamed("AYMOP");
  platform::ObjectRef AYMED = stageObjectNamed("AYMED");
  platform::ObjectRef AYMOP2 = stageObjectNamed("AYMOP2");
  platform::ObjectRef NNNOP = stageObjectNamed("NNNOP");
  platform::ObjectRef NNNED = stageObjectNamed("NNNED");
  platform::ObjectRef NNNOP2 = stageObjectNamed("NNNOP2");
  platform::ObjectRef GRDED2 = stageObjectNamed("GRDED2");
  platform::ObjectRef MEKEN = stageObjectNamed("MEKEN");
  bool BGMF = false;  // the opening's music fade-out has been asked for
  platform::ObjectRef BGM = stageObjectNamed("BGM");
  bool F = false;  // the hidden route's music fade-out has been asked for

  void bind(const platform::SceneInstance& scene) override;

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
