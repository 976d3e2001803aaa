// effects/flag_fade.h — the controller of every flag-carrying fade class: fades its picture out or in
// on the page whose row set the class's flags.
#pragma once

#include "effects/fade_settings.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "state/fade_classes.h"

namespace effects {

class FlagFade final : public platform::ComponentOf<FlagFade>, public FadeSettings<float> {
 public:
  explicit FlagFade(state::FadeClassId id) : FadeSettings(platform::Color::white(0)), id_(id) {}
  using FadeSettings::kFields;

  state::FadeClassId classId() const { return id_; }

 protected:
  void start() override;
  void update() override;

 private:
  state::FadeClassId id_;
};

}  // namespace effects
