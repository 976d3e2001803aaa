// platform/sdl/speechd_speech.h — speech on the desktop through speech-dispatcher, which speaks with
// whatever engine the player's system has. Its library is opened at the first utterance, not linked,
// so that the game starts and installs without it; where it is missing the game is told once.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/speech_service.h"

namespace platform {
class Log;
}

namespace platform::sdl {

// The library the package names, opened at the first use.
inline constexpr const char* kSpeechdLibrary = "libspeechd.so.2";

class SpeechdSpeech final : public SpeechService {
 public:
  explicit SpeechdSpeech(Log& log, const char* library = kSpeechdLibrary);
  ~SpeechdSpeech() override;
  SpeechdSpeech(const SpeechdSpeech&) = delete;
  SpeechdSpeech& operator=(const SpeechdSpeech&) = delete;

  bool speak(std::string_view utf8, std::string_view lang) override;
  void stop() override;
  bool speaking() const override;

 private:
  struct Library;
  bool open();

  Log& log_;
  std::string libraryName_;
  std::unique_ptr<Library> library_;
  bool tried_ = false;
  std::string lang_;
};

}  // namespace platform::sdl
