// platform/web/web_access_layer.h — the page's layer over the canvas for screen readers
// (web/yamitsubaki-access.js): a polite live region that is given each page's text once, and real
// buttons mirroring the game's, at their places, in reading order. The layer takes no pointer input; a
// screen reader's press or focus on a mirrored button comes back to the game through `yami_web_access_*`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::web {

struct MirroredButton {
  std::string label;
  // Its place on the page, in CSS pixels from the canvas's top left corner.
  int x = 0, y = 0, width = 0, height = 0;
  bool focused = false;
  bool field = false;  // a one-line text input: the page's own field is put there instead of a button

  bool operator==(const MirroredButton&) const = default;
};

// A new page's text, said once by the screen reader.
void announcePage(std::string_view text);
// The buttons on now; `generation` comes back with each press, so that a press meant for an older set
// of buttons is known for what it is.
void mirrorButtons(int generation, const std::vector<MirroredButton>& buttons);

}  // namespace platform::web
