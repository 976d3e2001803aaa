// Sound through SDL_mixer on the dummy device: a channel per source, placeholders where files are missing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/headless/recording_log.h"
#include "platform/sdl/placeholder_sound.h"
#include "platform/sdl/sdl_audio.h"
#include "sdl_stage.h"

namespace sdl_testing {
namespace {

namespace sound = platform::sdl::placeholder_sound;
using platform::AudioSource;
using platform::SoundKind;
using platform::sdl::SdlAudio;

// Drives SdlAudio and the generated placeholder sounds, and asks SDL_mixer itself what is playing,
// paused or how loud. The asset folder given does not exist, so clips are heard as placeholders
// whose shape depends on kind and name. Most tests play sources directly, while one runs a whole
// stage so that tweens and destroyed objects reach the mixer. Tests that need a device skip when
// none opens. The sources made here keep their default volume.
AudioSource source(std::string clip, SoundKind kind, bool loop) {
  AudioSource s;
  s.clip = std::move(clip);
  s.kind = kind;
  s.loop = loop;
  return s;
}

// Samples within 200 of zero, out of a range of about 32767, count as silence. An empty list is
// silent too.
bool silent(const std::vector<std::int16_t>& samples) {
  for (auto s : samples)
    if (std::abs(s) > 200) return false;
  return true;
}

TEST(SdlAudioPlaceholders, EachKindHasItsOwnShapeAndMusicItsOwnTune) {
  auto bgm1 = sound::samples(SoundKind::Music, "BGM01");
  auto bgm2 = sound::samples(SoundKind::Music, "BGM02");
  auto click = sound::samples(SoundKind::Effect, "SE01");
  auto chirp = sound::samples(SoundKind::Voice, "V0001");
  EXPECT_EQ(bgm1.size(), bgm2.size());
  EXPECT_NE(bgm1, bgm2);
  EXPECT_EQ(bgm1, sound::samples(SoundKind::Music, "BGM01"));
  // Samples divided by the rate give seconds: the click lasts about 30 ms and the voice about 200
  // ms.
  EXPECT_NEAR(click.size() / double(sound::kRate), 0.03, 0.002);
  EXPECT_NEAR(chirp.size() / double(sound::kRate), 0.2, 0.002);
  EXPECT_GT(bgm1.size() / double(sound::kRate), 1.0);
  for (const auto* s : {&bgm1, &click, &chirp}) EXPECT_FALSE(silent(*s));
  // The loop point: the phrase ends in silence, as it begins.
  EXPECT_LT(std::abs(bgm1.back()), 50);
  EXPECT_LT(std::abs(bgm1.front()), 50);
  auto wav = sound::wav(click);
  // A WAV header of 44 bytes, then two bytes for each 16-bit sample.
  EXPECT_EQ(wav.size(), 44 + 2 * click.size());
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
}

TEST(SdlAudio, PlaysEachSourceOnItsOwnChannelAndNoticesTheEndOfSoundsThatDoNotLoop) {
  platform::headless::RecordingLog log;
  SdlAudio audio(log, "/nonexistent/assets");
  if (!audio.deviceOpen()) GTEST_SKIP() << "no dummy audio device";

  Mix_Chunk* bgm1 = audio.chunk("BGM01", SoundKind::Music);
  Mix_Chunk* bgm2 = audio.chunk("BGM02", SoundKind::Music);
  ASSERT_NE(bgm1, nullptr);
  ASSERT_NE(bgm2, nullptr);
  // Asking again for the same clip and kind must give the same chunk, not a second copy.
  EXPECT_EQ(audio.chunk("BGM01", SoundKind::Music), bgm1);
  // The lengths must match before memcmp, which reads bgm1's length from both buffers.
  ASSERT_EQ(bgm1->alen, bgm2->alen);
  EXPECT_NE(std::memcmp(bgm1->abuf, bgm2->abuf, bgm1->alen), 0);
  EXPECT_LT(audio.chunk("SE01", SoundKind::Effect)->alen, audio.chunk("V01", SoundKind::Voice)->alen);

  AudioSource music = source("BGM01", SoundKind::Music, true);
  AudioSource click = source("SE01", SoundKind::Effect, false);
  audio.play(music);
  audio.play(click);
  EXPECT_FALSE(audio.finished(click));
  // The dummy device plays in real time, so this polls every 10 ms and gives up after about three
  // seconds instead of hanging.
  for (int waited = 0; waited < 3000 && !audio.finished(click); waited += 10) SDL_Delay(10);
  EXPECT_TRUE(audio.finished(click));
  EXPECT_FALSE(audio.finished(music));
  audio.setVolume(music, 0.5f);
  audio.stop(music);
  // Channel -1 means all channels: the click has ended and the music was stopped, so none is left.
  EXPECT_EQ(Mix_Playing(-1), 0);

  std::vector<AudioSource> many;
  // The vector is filled before the first play, so no source moves in memory while it is sounding.
  // Forty at once is more than the eight channels SDL_mixer starts with, so the channels have to
  // grow.
  for (int i = 0; i < 40; ++i) many.push_back(source("BGM" + std::to_string(i), SoundKind::Music, true));
  for (const auto& s : many) audio.play(s);
  EXPECT_GE(audio.channelCount(), 40);
  EXPECT_EQ(Mix_Playing(-1), 40);
  for (const auto& s : many) audio.stop(s);
}

// The page hidden: every sound holds where it is, however long it is away, one started meanwhile waits
// with the rest, and let go they all go on and end as before.
TEST(SdlAudio, PausedSoundsHoldWhereTheyAreAndGoOnWhenLetGo) {
  platform::headless::RecordingLog log;
  SdlAudio audio(log, "/nonexistent/assets");
  if (!audio.deviceOpen()) GTEST_SKIP() << "no dummy audio device";
  AudioSource voice = source("V01", SoundKind::Voice, false);
  AudioSource click = source("SE01", SoundKind::Effect, false);
  audio.play(voice);
  audio.pauseAll(true);
  EXPECT_TRUE(audio.allPaused());
  audio.play(click);
  // Counts the click as well, though it was started after the pause.
  EXPECT_EQ(Mix_Paused(-1), 2);
  SDL_Delay(400);  // twice the voice's length, ten times the click's
  EXPECT_FALSE(audio.finished(voice));
  EXPECT_FALSE(audio.finished(click));

  audio.pauseAll(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  for (int waited = 0; waited < 3000 && !(audio.finished(click) && audio.finished(voice)); waited += 10)
    SDL_Delay(10);
  EXPECT_TRUE(audio.finished(click));
  EXPECT_TRUE(audio.finished(voice));
}

TEST(SdlAudio, AVolumeTweenIsHeardAsItRunsAndARemovedSoundObjectFallsSilent) {
  SdlStage stage(320, 180, StageSound::Mixer);
  if (!stage.mixer->deviceOpen()) GTEST_SKIP() << "no dummy audio device";
  stage.start(R"({"objects": [
    {"name": "Music", "audio": {"clip": "BGM01", "kind": "music", "loop": true}},
    {"name": "Rain", "audio": {"clip": "SE07", "loop": true}}]})");
  platform::Engine& engine = stage.engine();
  auto* music = engine.find("Music")->getComponent<AudioSource>();
  auto* rain = engine.find("Rain")->getComponent<AudioSource>();
  int musicChannel = stage.mixer->channelOf(*music);
  int rainChannel = stage.mixer->channelOf(*rain);
  ASSERT_GE(musicChannel, 0);
  ASSERT_GE(rainChannel, 0);
  EXPECT_EQ(Mix_Playing(-1), 2);

  engine.tweens().fadeVolume(*music, 0, 1);
  stage.frames(30);
  // Half-way through a cubic ease-in from 1 to 0 the volume is 1 - 0.5³.
  EXPECT_NEAR(music->volume, 0.875f, 0.03f);
  // A volume of -1 only asks for the current one. At 0.875 of the mixer's 128 that is 112.
  EXPECT_EQ(Mix_Volume(musicChannel, -1), static_cast<int>(std::lround(music->volume * MIX_MAX_VOLUME)));

  engine.destroy(*engine.find("Rain"));
  stage.frames(1);
  // The channel number was taken before the destroy, as rain must not be used once its object is
  // gone.
  EXPECT_EQ(Mix_Playing(rainChannel), 0);
  EXPECT_EQ(Mix_Playing(musicChannel), 1);
}

TEST(SdlAudio, WithoutADeviceTheGameRunsSilentAndSoundsEndAtOnce) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string because the setenv below may overwrite what getenv points to.
  std::string saved = before != nullptr ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  platform::headless::RecordingLog log;
  {
    // The driver must be set before this constructor runs, as it is what opens the device. The
    // inner scope ends the audio before the variable is put back.
    SdlAudio audio(log, "/nonexistent/assets");
    EXPECT_FALSE(audio.deviceOpen());
    AudioSource click = source("SE01", SoundKind::Effect, false);
    AudioSource music = source("BGM01", SoundKind::Music, true);
    audio.play(click);
    audio.play(music);
    // A sound that does not loop counts as finished at once, so whatever waits for its end is not
    // held up. Looping music still counts as playing.
    EXPECT_TRUE(audio.finished(click));
    EXPECT_FALSE(audio.finished(music));
    audio.stop(music);
  }
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  // One line for the whole run, not one per sound played.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("runs silent"), std::string::npos) << log.lines()[0];
}

}  // namespace
}  // namespace sdl_testing
