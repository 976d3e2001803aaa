/*
 * Runs ICU's charset detector over the bytes and turns its matches into guesses, keeping ICU's
 * order and confidence numbers.
 */
#include "book/charset/icu_charsets.h"

#include <unicode/ucsdet.h>

#include <climits>
#include <memory>

namespace book {
namespace {

struct CloseDetector {
  void operator()(UCharsetDetector* detector) const { ucsdet_close(detector); }
};

}  // namespace

std::vector<CharsetGuess> icuCharsets(std::string_view bytes) {
  std::vector<CharsetGuess> guesses;
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UCharsetDetector, CloseDetector> detector(ucsdet_open(&status));
  if (U_FAILURE(status)) return guesses;
  // ICU takes the length as a signed 32-bit number, so longer input is judged by its first
  // INT32_MAX bytes.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) bytes = bytes.substr(0, INT32_MAX);
  ucsdet_setText(detector.get(), bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  int32_t found = 0;
  // The matches belong to the detector and are read before it closes. A failed ucsdet_setText
  // shows here too, since ICU calls do nothing once status holds a failure.
  const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &found, &status);
  if (U_FAILURE(status) || matches == nullptr) return guesses;
  for (int32_t i = 0; i < found; ++i) {
    const char* name = ucsdet_getName(matches[i], &status);
    const int32_t confidence = ucsdet_getConfidence(matches[i], &status);
    if (U_FAILURE(status) || name == nullptr) break;
    guesses.push_back({name, confidence});
  }
  return guesses;
}

}  // namespace book
