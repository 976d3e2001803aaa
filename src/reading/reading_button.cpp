#include "reading/reading_button.h"

#include "platform/engine.h"
#include "platform/handler_registry.h"
#include "reading/reading_aids.h"

namespace reading {

ReadingAids* ReadingButton::aids() const {
  // The reading aids are the engine's input bindings: one object, set up by the program.
  return dynamic_cast<ReadingAids*>(engine().inputBindings());
}

void registerReadingHandlers(platform::HandlerRegistry& handlers) {
  auto add = [&](const char* method, auto action) {
    handlers.add<ReadingButton>("Reading", method, [action](ReadingButton& button) {
      if (ReadingAids* aids = button.aids()) action(*aids, button);
    });
  };
  add("Preferences", [](ReadingAids& a, ReadingButton&) { a.openPreferences(); });
  add("ClosePreferences", [](ReadingAids& a, ReadingButton&) { a.closePreferences(); });
  add("History", [](ReadingAids& a, ReadingButton&) { a.openHistory(); });
  add("CloseHistory", [](ReadingAids& a, ReadingButton&) { a.closeHistory(); });
  add("ReplayVoice", [](ReadingAids& a, ReadingButton& b) { a.replayVoice(b.line); });
  add("Quit", [](ReadingAids& a, ReadingButton&) { a.answerQuit(true); });
  add("StayInGame", [](ReadingAids& a, ReadingButton&) { a.answerQuit(false); });
  add("Tsuzuki", [](ReadingAids& a, ReadingButton&) { a.continueReading(); });
  auto step = [&](const char* method, PreferenceStep s) {
    add(method, [s](ReadingAids& a, ReadingButton&) { a.step(s); });
  };
  step("TextSpeed", PreferenceStep::TextSpeed);
  step("AutoDelay", PreferenceStep::AutoDelay);
  step("SkipMode", PreferenceStep::SkipMode);
  step("MusicDown", PreferenceStep::MusicDown);
  step("MusicUp", PreferenceStep::MusicUp);
  step("VoiceDown", PreferenceStep::VoiceDown);
  step("VoiceUp", PreferenceStep::VoiceUp);
  step("EffectDown", PreferenceStep::EffectDown);
  step("EffectUp", PreferenceStep::EffectUp);
  step("FullScreen", PreferenceStep::FullScreen);
}

}  // namespace reading
