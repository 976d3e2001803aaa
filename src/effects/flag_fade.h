// effects/flag_fade.h — the controller of every flag-carrying fade class: fades its picture out or in
// on the page whose row set the class's flags.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "state/fade_classes.h"

namespace effects {

class FlagFade final : public platform::ComponentOf<FlagFade> {
 public:
  explicit FlagFade(state::FadeClassId id) : id_(id) {}

  platform::ObjectRef fadeObj;  // not authored: the controller's own object
  float startTime = 0;
  float fadeTime = 1;
  platform::Color alpha = platform::Color::white(0);  // only .a: the opacity between frames

  state::FadeClassId classId() const { return id_; }

  void configure(platform::FieldReader& reader) override;
  void bind(const platform::SceneInstance& scene) override;

 protected:
  void start() override;
  void update() override;

 private:
  state::FadeClassId id_;
};

}  // namespace effects
