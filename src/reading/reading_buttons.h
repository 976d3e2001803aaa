// reading/reading_buttons.h — the handlers of the reading layer's buttons.
#pragma once

#include "platform/component.h"

namespace reading {

class ReadingButtons final : public platform::ComponentOf<ReadingButtons> {
 public:
  // The title's つづきから.
  void Tsuzuki();
};

}  // namespace reading
