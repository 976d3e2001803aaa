// state/process_state.h — everything that survives a scene load; a new one is a new program start.
#pragma once

#include "platform/engine.h"
#include "platform/language.h"
#include "platform/process_state_base.h"
#include "state/extras_statics.h"
#include "state/fade_flags.h"
#include "state/main_statics.h"
#include "state/pv_statics.h"
#include "state/sound_statics.h"
#include "state/title_statics.h"

namespace state {

struct ProcessState final : platform::ProcessStateBase {
  state::MainStatics Main;
  state::TitleStatics Title;
  state::HanaStatics Hana;
  state::GallaryStatics Gallary;
  state::PVStatics PV;
  state::FadeFlags fades;  // FadeStart / FadeIn per controller class
  state::SoundStatics Sound;
  state::AikotobaStatics Aikotoba;
  // The story's texts are shown in it; the engine compares and keeps the Japanese all the same.
  platform::Language language = platform::Language::Japanese;

  std::vector<platform::NamedValue> namedValues() override;
};

inline ProcessState& of(const platform::Engine& engine) {
  return static_cast<ProcessState&>(engine.processState());
}

}  // namespace state
