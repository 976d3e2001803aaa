/*
 * Keeps one plate for the notice's whole life and switches it on and off: show sets a deadline on
 * the engine's clock, and beforeFrame hides the plate once it is reached.
 */
#include "reading/timed_notice.h"

#include "platform/game_object.h"
#include "platform/text_label.h"
#include "reading/panel_objects.h"

namespace reading {

TimedNotice::TimedNotice(platform::Engine& engine, std::string name, std::u16string text,
                         const NoticeLook& look)
    : engine_(engine),
      plate_(makePlate(engine, std::move(name), look.position, look.size, 0.85f, look.fontSize)),
      seconds_(look.seconds) {
  plate_->getComponent<platform::TextLabel>()->text = std::move(text);
  engine_.addFrameHooks(*this);
}

TimedNotice::~TimedNotice() {
  engine_.removeFrameHooks(*this);
}

void TimedNotice::show() {
  plate_->setActive(true);
  // A second call moves the deadline: with 5 seconds, calls at 10 and 12 hide the plate at 17.
  until_ = engine_.elapsed() + seconds_;
}

bool TimedNotice::showing() const {
  return plate_->activeSelf();
}

void TimedNotice::beforeFrame() {
  if (until_ && engine_.elapsed() >= *until_) {
    until_.reset();
    plate_->setActive(false);
  }
}

}  // namespace reading
