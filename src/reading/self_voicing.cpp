/*
 * Sends page texts and button labels to the speech service. A new story page stops the speech and
 * leaves its text in pending_, which the next beforeFrame speaks or drops, depending on whether a
 * voice line has begun by then. Focus is followed by comparing it with the last one seen, and all
 * speech goes through say, which also deals with a missing service.
 */
#include "reading/self_voicing.h"

#include "platform/audio_source.h"
#include "platform/button_label.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/program_text.h"
#include "platform/speech_service.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "reading/page_text.h"
#include "reading/panel_objects.h"
#include "reading/preferences.h"
#include "scenario/routes.h"

namespace reading {
namespace {

constexpr NoticeLook kNoticeLook = {{0, 330}, {1100, 64}, 30, 4};
// Said when the reading is switched on where no page text is showing (the title, a screen of buttons).
constexpr std::string_view kSwitchedOn = platform::N_("読み上げ　オン");

}  // namespace

SelfVoicing::SelfVoicing(platform::Engine& engine, platform::SpeechService* speech)
    : engine_(engine),
      speech_(speech),
      notice_(engine, std::string(kNotice), std::u16string(kNoSpeech), kNoticeLook) {
  engine_.addFrameHooks(*this);
}

SelfVoicing::~SelfVoicing() {
  engine_.removeFrameHooks(*this);
}

bool SelfVoicing::on() const {
  return preferences_ != nullptr && preferences_->selfVoicing;
}

// Speaks without asking on(), so it works before the preference is set. The current focus is noted
// as seen, or the next frame would read its label on top of the page.
bool SelfVoicing::switchOn() {
  const std::optional<std::string> text = pageText(engine_);
  if (!say(text.value_or(engine_.translation().translateUtf8(kSwitchedOn)))) return false;
  pending_.reset();
  lastFocus_ = engine_.focused();
  return true;
}

void SelfVoicing::switchOff() {
  pending_.reset();
  if (speech_ != nullptr) speech_->stop();
}

bool SelfVoicing::speaking() const {
  return on() && speech_ != nullptr && speech_->speaking();
}

std::vector<std::string> SelfVoicing::takeAsked() {
  return std::exchange(asked_, {});
}

void SelfVoicing::sceneLoaded() {
  pageFresh_ = scenario::isRouteScene(engine_.sceneName());
  pending_.reset();
}

void SelfVoicing::afterStart() {
  if (!pageFresh_) return;
  pageFresh_ = false;
  // A page that moved on during its own start was never really shown.
  if (!on() || engine_.loadPending()) return;
  if (speech_ != nullptr) speech_->stop();
  pending_ = pageText(engine_);
}

void SelfVoicing::beforeFrame() {
  if (!on()) {
    pending_.reset();
    // Followed while off as well, so a focus gained in silence is not read out later.
    lastFocus_ = engine_.focused();
    return;
  }
  // The page's voice line has had its frame to start: it is heard instead, unless both are asked for.
  if (pending_ && !engine_.loadPending()) {
    // preferences_ cannot be null here, since on() was true. A text passed over for a voice line
    // is dropped, not kept for when the line ends.
    if (preferences_->speechWithVoice || !voiceLinePlaying()) say(*pending_);
    pending_.reset();
  }
  sayFocus();
}

// Losing the focus says nothing but is remembered, so coming back to the same button reads it
// again.
void SelfVoicing::sayFocus() {
  const platform::GameObject* focus = engine_.focused();
  if (focus == lastFocus_) return;
  lastFocus_ = focus;
  if (focus != nullptr) say(platform::utf16ToUtf8(platform::buttonLabel(*focus)));
}

bool SelfVoicing::voiceLinePlaying() const {
  for (const platform::AudioSource* source : engine_.playingSounds())
    if (source->kind == platform::SoundKind::Voice) return true;
  return false;
}

// Only texts the service accepted are recorded for takeAsked.
bool SelfVoicing::say(const std::string& text) {
  const bool english = engine_.translation().language() == platform::Language::English;
  if (speech_ == nullptr || !speech_->speak(text, english ? kEnglish : kLanguage)) {
    tellNoSpeech();
    return false;
  }
  asked_.push_back(text);
  return true;
}

// told_ is never reset, so later failures stay silent, though say still returns false.
void SelfVoicing::tellNoSpeech() {
  if (told_) return;
  told_ = true;
  engine_.log().write("speech: no speech service on this system; the text cannot be read aloud");
  notice_.show();
}

}  // namespace reading
