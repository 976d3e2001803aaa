/*
 * Keeps one music player alive across scene loads and fades its volume. The player's object is
 * held only weakly in the process state, so a destroyed one reads as none. A waking player either
 * claims that place or has its own object destroyed, and the fades look the audio source up afresh
 * each time they run.
 */
#include "effects/sound.h"

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "state/process_state.h"

namespace effects {
namespace {

constexpr std::string_view kMusicElement = "BGM";

// Every lookup rewrites Sound.AudioSource: the first audio source on the element named "BGM" or
// below it. Without such an element (or without a source under it) it becomes none.
platform::AudioSource* lookUpMusic(platform::Engine& engine) {
  auto& statics = state::of(engine).Sound;
  platform::GameObject* element = engine.find(kMusicElement);
  platform::AudioSource* source =
      element ? element->getComponentInChildren<platform::AudioSource>() : nullptr;
  statics.AudioSource = source;
  statics.AudioSourceObject =
      source ? source->gameObject().weak_from_this() : std::weak_ptr<platform::GameObject>();
  return source;
}

void fade(platform::Engine& engine, float target, float seconds) {
  // Without a live player nothing fades, even if the scene has an element of the music's name.
  if (Sound::Instance(engine) == nullptr) return;
  if (platform::AudioSource* source = lookUpMusic(engine))
    engine.tweens().fadeVolume(*source, target, seconds);
}

}  // namespace

Sound* Sound::Instance(platform::Engine& engine) {
  auto object = state::of(engine).Sound.Instance.lock();
  // An object waiting to be destroyed can still be locked, so it is ruled out too; the next player
  // to wake can then take its place.
  if (!object || object->destroyed() || object->destroyRequested()) return nullptr;
  return object->getComponent<Sound>();
}

void Sound::awake() {
  platform::Engine& engine = this->engine();
  lookUpMusic(engine);
  Sound* live = Instance(engine);
  if (live != nullptr && live != this) {
    engine.destroy(gameObject());
    return;
  }
  state::of(engine).Sound.Instance = gameObject().weak_from_this();
  engine.makePersistentUnder(gameObject(), kMusicElement);
}

void Sound::BGMFadeS(platform::Engine& engine) {
  fade(engine, kFadedInVolume, 1.0f);
}

void Sound::BGMFadeE(platform::Engine& engine) {
  fade(engine, kFadedOutVolume, 2.0f);
}

void Sound::DeleteInstance(platform::Engine& engine) {
  Sound* live = Instance(engine);
  if (live == nullptr) return;
  engine.destroy(live->gameObject());
  state::of(engine).Sound.Instance.reset();
}

}  // namespace effects
