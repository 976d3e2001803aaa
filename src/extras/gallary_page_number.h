// extras/gallary_page_number.h — which of the gallery's pages is shown, as "1 / 8" in the label on its
// object: the player sees how far the gallery goes.
#pragma once

#include "platform/component.h"

namespace extras {

class GallaryPageNumber final : public platform::ComponentOf<GallaryPageNumber> {
 protected:
  void update() override;
};

}  // namespace extras
