/*
 * Computes short sounds arithmetically and packs them as WAV bytes. samples() picks a generator by
 * kind; each one multiplies a sine-based tone by an envelope that starts or ends near zero and
 * rounds the result through toSample(). wav() then writes a 44-byte header and the samples one
 * byte at a time, low byte first, so the host's byte order does not matter. Nothing is kept
 * between calls.
 */
#include "platform/sdl/placeholder_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/name_hash.h"

namespace platform::sdl::placeholder_sound {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

std::int16_t toSample(double v) {
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
}

int count(double seconds) {
  return static_cast<int>(std::lround(seconds * kRate));
}

// Eight notes of a minor pentatonic scale over two octaves from A3, each note decaying to silence
// before the next so the loop point never clicks.
std::vector<std::int16_t> phrase(std::string_view clip) {
  static constexpr int kScale[] = {0, 3, 5, 7, 10, 12, 15, 17, 19, 22};
  constexpr int kNotes = 8;
  constexpr double kNoteSeconds = 0.3;
  std::uint64_t h = nameHash(clip);
  // 0.3 s is 13230 samples, so eight notes make 105840 samples, or 2.4 s.
  int perNote = count(kNoteSeconds);
  std::vector<std::int16_t> out;
  out.reserve(static_cast<std::size_t>(perNote * kNotes));
  for (int n = 0; n < kNotes; ++n) {
    // Each note reads the hash from seven bits further up; the last shift is 49, still inside 64
    // bits. The 10 must match the length of kScale. Degree 5 is 12 semitones, which gives 440 Hz.
    int degree = static_cast<int>((h >> (n * 7)) % 10);
    double frequency = 220.0 * std::pow(2.0, kScale[degree] / 12.0);
    for (int i = 0; i < perNote; ++i) {
      double t = static_cast<double>(i) / kRate;
      // The 10 ms ramp starts each note at zero, and release brings its last sample down to
      // 1/perNote.
      double attack = std::min(1.0, t / 0.01);
      double release = static_cast<double>(perNote - i) / perNote;
      double envelope = attack * std::exp(-4.0 * t) * release;
      double tone = std::sin(kTau * frequency * t) + 0.3 * std::sin(kTau * 2 * frequency * t);
      out.push_back(toSample(0.22 * envelope * tone));
    }
  }
  return out;
}

std::vector<std::int16_t> click() {
  int length = count(0.03);
  std::vector<std::int16_t> out;
  for (int i = 0; i < length; ++i) {
    double t = static_cast<double>(i) / kRate;
    double envelope = std::exp(-t / 0.006) * (1.0 - static_cast<double>(i) / length);
    out.push_back(toSample(0.5 * envelope * std::sin(kTau * 1800 * t)));
  }
  return out;
}

// A rising tone whose pitch is the speaker's own, from the clip's name.
std::vector<std::int16_t> chirp(std::string_view clip) {
  constexpr double kSeconds = 0.2;
  // Starts at 260 to 419 Hz; 260 rises towards 416.
  double from = 260 + static_cast<double>(nameHash(clip) % 160);
  double to = from * 1.6;
  int length = count(kSeconds);
  std::vector<std::int16_t> out;
  double phase = 0;
  for (int i = 0; i < length; ++i) {
    double progress = static_cast<double>(i) / length;
    double frequency = from + (to - from) * progress;
    // The phase is summed step by step because the frequency changes; sin(kTau * frequency * t)
    // would sweep faster than intended.
    phase += kTau * frequency / kRate;
    double envelope = std::sin(std::numbers::pi * progress);
    out.push_back(toSample(0.35 * envelope * std::sin(phase)));
  }
  return out;
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

// The array reference accepts only four-letter literals; their closing zero is not written.
void tag(std::vector<std::uint8_t>& out, const char (&name)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(name[i]));
}

}  // namespace

std::vector<std::int16_t> samples(SoundKind kind, std::string_view clip) {
  switch (kind) {
    case SoundKind::Music:
      return phrase(clip);
    case SoundKind::Voice:
      return chirp(clip);
    case SoundKind::Effect:
      break;
  }
  return click();
}

std::vector<std::uint8_t> wav(const std::vector<std::int16_t>& samples, int rate) {
  auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  tag(out, "RIFF");
  // The RIFF size leaves out its own first eight bytes, hence 44 - 8 = 36. A click of 1323 samples
  // has 2646 data bytes and a size of 2682.
  put32(out, 36 + dataBytes);
  tag(out, "WAVE");
  tag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate) * 2);
  put16(out, 2);
  put16(out, 16);
  tag(out, "data");
  put32(out, dataBytes);
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace platform::sdl::placeholder_sound
