// platform/headless/recording_speech.h — speech for tests and the runner: nothing is heard, each text
// asked for is kept, and each utterance lasts as long as it is told to, on the clock it is given.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/speech_service.h"

namespace platform::headless {

class RecordingSpeech final : public SpeechService {
 public:
  struct Utterance {
    std::string text;
    std::string lang;
  };

  // `clock` gives the seconds the utterances are measured on (the game's time); `seconds` is how long
  // each one lasts, 0: over as soon as it is asked for.
  void setDuration(std::function<double()> clock, double seconds) {
    clock_ = std::move(clock);
    seconds_ = seconds;
  }
  // A system without speech: every speak() is refused.
  void setAvailable(bool available) { available_ = available; }

  bool speak(std::string_view utf8, std::string_view lang) override {
    if (!available_) return false;
    said_.push_back({std::string(utf8), std::string(lang)});
    endsAt_ = clock_ ? clock_() + seconds_ : 0;
    return true;
  }
  void stop() override { endsAt_ = 0; }
  bool speaking() const override { return clock_ && seconds_ > 0 && clock_() < endsAt_ - 1e-9; }

  const std::vector<Utterance>& said() const { return said_; }

 private:
  std::function<double()> clock_;
  double seconds_ = 0;
  double endsAt_ = 0;
  bool available_ = true;
  std::vector<Utterance> said_;
};

}  // namespace platform::headless
