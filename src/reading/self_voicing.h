// reading/self_voicing.h — the game reading itself aloud (V): each page's text as it is shown, and a
// button's label as the focus comes to it, through the system's speech. A new page cuts off the last
// one's reading; a page's own voice line is heard instead unless the player asked for both. Where the
// system has no speech, the player is told once, on the page and in the log.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/program_text.h"
#include "reading/timed_notice.h"

namespace platform {
class GameObject;
class SpeechService;
}  // namespace platform

namespace reading {

struct Preferences;

class SelfVoicing final : public platform::FrameHooks {
 public:
  static constexpr std::string_view kLanguage = "ja-JP";
  static constexpr std::string_view kEnglish = "en-US";  // the voice while the game is shown in English
  // The notice that there is no speech, for a few seconds in the middle of the top of the stage.
  static constexpr std::string_view kNotice = "SpeechNotice";
  static constexpr std::u16string_view kNoSpeech =
      platform::N_(u"読み上げを使えません（音声合成がありません）");

  // `speech` may be missing: a backend without any.
  SelfVoicing(platform::Engine& engine, platform::SpeechService* speech);
  ~SelfVoicing() override;
  SelfVoicing(const SelfVoicing&) = delete;
  SelfVoicing& operator=(const SelfVoicing&) = delete;

  // The player's choices, as the preferences hold them; none: off. It must outlive this or be replaced.
  void setPreferences(const Preferences* preferences) { preferences_ = preferences; }

  // V: false when the system has no speech (the player is told); switching on reads the page showing.
  bool switchOn();
  void switchOff();
  // Something is still being read: auto-reading waits for it.
  bool speaking() const;
  // What was asked to be read since the last call, for the dump.
  std::vector<std::string> takeAsked();

  void beforeFrame() override;
  void sceneLoaded() override;
  void afterStart() override;

 private:
  bool on() const;
  bool voiceLinePlaying() const;
  bool say(const std::string& text);
  void sayFocus();
  void tellNoSpeech();

  platform::Engine& engine_;
  platform::SpeechService* speech_;
  const Preferences* preferences_ = nullptr;
  TimedNotice notice_;
  bool told_ = false;
  bool pageFresh_ = false;
  // The text of a page just presented, read at the next frame, once its voice line has started or not.
  std::optional<std::string> pending_;
  const platform::GameObject* lastFocus_ = nullptr;
  std::vector<std::string> asked_;
};

}  // namespace reading
