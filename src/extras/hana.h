// extras/hana.h — the flower screen: the hub the extra chapters start from, left either for the chosen
// story or back to the title.
#pragma once

#include <tuple>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace extras {

// The chosen story is Hana.SceneF of the process state with the route's chapter value; the way back is
// Title.EndF.
class Hana final : public platform::ComponentOf<Hana> {
 public:
  static constexpr float kLeavingSeconds = 1.5f;

  float T = kLeavingSeconds;  // seconds left of the fade-out once leaving has begun
  platform::ObjectRef StartFade;
  platform::ObjectRef EndFade;
  platform::ObjectRef MTR;
  platform::ObjectRef MHM;
  platform::ObjectRef AYM;
  platform::ObjectRef MEK;
  platform::ObjectRef NNN;
  platform::ObjectRef TEA;
  platform::ObjectRef YKM;
  bool F = false;  // the music fade-out of this leaving has been asked for

  static constexpr auto kFields = std::tuple{
      platform::field("StartFade", &Hana::StartFade),
      platform::field("EndFade", &Hana::EndFade),
      platform::field("MTR", &Hana::MTR),
      platform::field("MHM", &Hana::MHM),
      platform::field("AYM", &Hana::AYM),
      platform::field("MEK", &Hana::MEK),
      platform::field("NNN", &Hana::NNN),
      platform::field("TEA", &Hana::TEA),
      platform::field("YKM", &Hana::YKM),
  };

 protected:
  void start() override;
  void update() override;

 private:
  void leaveForStory();
  void leaveForTitle();
};

}  // namespace extras
