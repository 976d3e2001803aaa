// Speech-dispatcher's library is opened at the first utterance, not at the start: where it is missing
// the game says so once and reads nothing aloud, and is never kept from running.
#include "platform/sdl/speechd_speech.h"

#include <gtest/gtest.h>

#include "platform/headless/recording_log.h"

namespace {

TEST(SpeechdSpeech, WithoutTheLibraryNothingIsSaidAndTheLogSaysSoOnce) {
  platform::headless::RecordingLog log;
  platform::sdl::SpeechdSpeech speech(log, "libyamitsubaki-no-such-speech.so.2");
  EXPECT_TRUE(log.lines().empty()) << "nothing is opened before the first utterance";
  EXPECT_FALSE(speech.speak("こんにちは", "ja-JP"));
  EXPECT_FALSE(speech.speak("もう一度", "ja-JP"));
  EXPECT_FALSE(speech.speaking());
  speech.stop();
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("speech-dispatcher"), std::string::npos) << log.lines()[0];
}

}  // namespace
