/*
 * Rewrites the label every frame from the page held in the process state.
 */
#include "extras/gallary_page_number.h"

#include <string>

#include "platform/game_object.h"
#include "platform/text_label.h"
#include "state/process_state.h"

namespace extras {

void GallaryPageNumber::update() {
  auto* label = gameObject().getComponent<platform::TextLabel>();
  if (label == nullptr) return;
  int page = state::of(engine()).Gallary.PageInt;
  std::string shown = std::to_string(page) + " / " + std::to_string(state::GallaryStatics::kPages);
  // Digits, spaces and the slash are ASCII, so widening each char gives valid UTF-16.
  label->text = std::u16string(shown.begin(), shown.end());
}

}  // namespace extras
