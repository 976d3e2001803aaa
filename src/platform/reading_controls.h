// platform/reading_controls.h — the reading aids that keys switch, as the input routing and the window
// see them: skip, held or toggled, and auto-reading.
#pragma once

namespace platform {

class ReadingControls {
 public:
  virtual ~ReadingControls() = default;

  virtual void holdSkip(bool held) = 0;
  virtual void toggleSkip() = 0;
  virtual void toggleAuto() = 0;

  virtual bool skipping() const = 0;
  virtual bool autoReading() const = 0;
};

}  // namespace platform
