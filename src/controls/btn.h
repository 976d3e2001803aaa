// controls/btn.h — the component behind every button: the handlers of each screen work on it.
#pragma once

#include "platform/component.h"
#include "platform/object_ref.h"

namespace controls {

class BTN final : public platform::ComponentOf<BTN> {
 public:
  platform::ObjectRef TextFader;  // the object carrying the story text's typewriter
  platform::ObjectRef Obj;        // the panel the open and close controls move
  int Int = 0;                    // taps of a hidden control during this visit

  void configure(platform::FieldReader& reader) override;
  void bind(const platform::SceneInstance& scene) override;
};

}  // namespace controls
