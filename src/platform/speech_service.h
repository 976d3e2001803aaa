// platform/speech_service.h — the system's voice reading the game's own text aloud, for players who do
// not read the screen: one utterance at a time, each new one cutting off the last.
#pragma once

#include <string_view>

namespace platform {

class SpeechService {
 public:
  virtual ~SpeechService() = default;
  // Stops what is being said and says `utf8` in the language `lang` ("ja-JP"). False when the system
  // has no speech to give, now or ever: nothing is said.
  virtual bool speak(std::string_view utf8, std::string_view lang) = 0;
  virtual void stop() = 0;
  // Something is still being said (the auto-reading waits for it, as for a voice line).
  virtual bool speaking() const = 0;
};

}  // namespace platform
