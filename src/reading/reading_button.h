// reading/reading_button.h — the handlers behind the reading panels' buttons, the 設定 buttons of the
// menu panel and the title, and the title's つづきから ("Reading.History", "Reading.MusicUp", …).
#pragma once

#include "platform/component.h"

namespace platform {
class HandlerRegistry;
}

namespace reading {

class ReadingAids;

class ReadingButton final : public platform::ComponentOf<ReadingButton> {
 public:
  int line = 0;  // of a voice button of the history panel

  // The game's reading aids; null when the program runs without them.
  ReadingAids* aids() const;
};

void registerReadingHandlers(platform::HandlerRegistry& handlers);

}  // namespace reading
