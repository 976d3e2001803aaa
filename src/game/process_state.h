// game/process_state.h — everything that survives a scene load; a new one is a new program start.
#pragma once

#include "effects/fade_flags.h"
#include "effects/pv_statics.h"
#include "effects/sound_statics.h"
#include "extras/extras_statics.h"
#include "platform/engine.h"
#include "platform/process_state_base.h"
#include "scenario/main_statics.h"
#include "title/title_statics.h"

namespace game {

struct ProcessState final : platform::ProcessStateBase {
  scenario::MainStatics Main;
  title::TitleStatics Title;
  extras::HanaStatics Hana;
  extras::GallaryStatics Gallary;
  effects::PVStatics PV;
  effects::FadeFlags fades;  // FadeStart / FadeIn per controller class
  effects::SoundStatics Sound;
  extras::AikotobaStatics Aikotoba;

  std::vector<platform::NamedValue> namedValues() override;
};

inline ProcessState& state(const platform::Engine& engine) {
  return static_cast<ProcessState&>(engine.processState());
}

}  // namespace game
