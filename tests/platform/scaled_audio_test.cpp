// The player's volume per kind of sound: heard at once on what plays, and nothing more at full volume.
#include <gtest/gtest.h>

#include <map>

#include "platform/scaled_audio.h"

namespace {

// Stands in for the sound backend below ScaledAudio and records, by the source's address, the last
// volume it was told. Stopping a source erases its entry, and changes counts setVolume calls but
// not plays, so the test can tell a volume sent later from the one given at the start.
class HeardVolumes final : public platform::AudioOutput {
 public:
  void play(const platform::AudioSource& s) override { heard[&s] = s.volume; }
  void stop(const platform::AudioSource& s) override { heard.erase(&s); }
  void setVolume(const platform::AudioSource& s, float v) override {
    heard[&s] = v;
    ++changes;
  }
  bool finished(const platform::AudioSource&) const override { return false; }
  std::map<const platform::AudioSource*, float> heard;
  int changes = 0;
};

TEST(ScaledAudio, EachKindIsHeardAtItsOwnShareAndAChangeReachesWhatPlays) {
  HeardVolumes out;
  platform::ScaledAudio audio(out);
  platform::AudioSource music, voice;
  music.kind = platform::SoundKind::Music;
  music.volume = 0.5f;
  voice.kind = platform::SoundKind::Voice;
  audio.play(music);
  audio.play(voice);
  EXPECT_EQ(out.changes, 0) << "at full volume the backend hears only what it would without the layer";
  audio.setGain(platform::SoundKind::Music, 0.4f);
  // The source's own 0.5 times the gain of 0.4 gives 0.2.
  EXPECT_FLOAT_EQ(out.heard[&music], 0.2f);
  EXPECT_FLOAT_EQ(out.heard[&voice], 1.0f);
  audio.setVolume(music, 1.0f);  // a fade of the music's own
  EXPECT_FLOAT_EQ(out.heard[&music], 0.4f);
  audio.stop(music);
  audio.setGain(platform::SoundKind::Music, 1.0f);
  // Uses count because operator[] would itself add the missing entry.
  EXPECT_EQ(out.heard.count(&music), 0u);
}

}  // namespace
