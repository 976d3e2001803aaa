// platform/web/web_speech.h — speech in the browser: the page's speechSynthesis, with a voice of the
// language asked for where the browser has one (web/yamitsubaki-page.js).
#pragma once

#include "platform/speech_service.h"

namespace platform::web {

class WebSpeech final : public SpeechService {
 public:
  bool speak(std::string_view utf8, std::string_view lang) override;
  void stop() override;
  bool speaking() const override;
};

}  // namespace platform::web
