// reading/reading_modes.h — skip and auto-reading, as the habitual controls see them: Ctrl held or Tab
// (or the pad's right shoulder) skips, A reads on by itself, a game closed on a story page gives them the
// chance to keep its place, and the title's つづきから goes back to it.
#pragma once

namespace reading {

class ReadingModes {
 public:
  virtual ~ReadingModes() = default;
  virtual void holdSkip(bool held) = 0;
  virtual void toggleSkip() = 0;
  virtual void toggleAuto() = 0;
  virtual bool skipping() const = 0;
  virtual bool autoReading() const = 0;
  // The game is about to end on the page showing (the window closed, Esc and quit on the title).
  virtual void keepReadingPosition() = 0;
  // The title's つづきから: back to the page the last day was left on.
  virtual void continueReading() = 0;
};

}  // namespace reading
