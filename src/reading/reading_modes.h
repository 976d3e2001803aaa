// reading/reading_modes.h — skip and auto-reading, as the habitual controls see them: the pad's right
// shoulder toggles skip, and a game closed on a story page gives them the chance to keep its place.
#pragma once

namespace reading {

class ReadingModes {
 public:
  virtual ~ReadingModes() = default;
  virtual void toggleSkip() = 0;
  // The game is about to end on the page showing (the window closed, Esc and quit on the title).
  virtual void keepReadingPosition() = 0;
};

}  // namespace reading
