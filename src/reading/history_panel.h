// reading/history_panel.h — the pages read so far, a few at a time with the latest at the bottom, each
// with a button that plays its voice line again where it had one. Reading it changes nothing of the story.
#pragma once

#include <array>
#include <memory>

#include "platform/game_object.h"
#include "reading/history.h"

namespace platform {
class Engine;
}

namespace reading {

class HistoryPanel {
 public:
  static constexpr int kLines = 5;

  explicit HistoryPanel(platform::Engine& engine);

  bool isOpen() const { return panel_->activeSelf(); }
  // Shows the latest pages.
  void open(const History& history);
  void close();
  // Shows the pages again from where the panel stands, after a page was added.
  void refresh(const History& history);
  // Positive: towards older pages. False when it is already at that end.
  bool scroll(int lines, const History& history);
  // The voice line of the page on line `line` (0 the top one), if it had one.
  void replay(int line, const History& history);

 private:
  void show(const History& history);
  int lastFirst(const History& history) const;

  std::shared_ptr<platform::GameObject> panel_;
  std::array<platform::GameObject*, kLines> lines_{};
  std::array<platform::GameObject*, kLines> voices_{};
  platform::GameObject* player_ = nullptr;
  int first_ = 0;  // the page on the top line
};

}  // namespace reading
