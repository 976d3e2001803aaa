// scenario/tables/voice_table.h — the voice code of a row and the recorded lines it plays. The blocks run in
// order (general, prologue, the heroine's own route, extra); each block that applies switches on at most one
// voice object, so a code can play two lines at once.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/route_numbers.h"

namespace scenario {

enum class VoiceBlock { General, Prologue, MTR, MHM, MEK, AYM, NNN, Extra };

// Codes firstCode … lastCode play prefix + (code − offset), the number written with `digits` digits.
struct VoiceRow {
  VoiceBlock block;
  int firstCode;
  int lastCode;
  std::string_view prefix;
  int offset;
  int digits;
};

// The sheets of the extra routes code a heroine's line as her route number × 1000 plus its number, so that
// one sheet can voice every heroine; the MHM sheet counts its codes over all its voiced lines, while the
// object numbers count each speaker's own lines, so YKM and PPA rows sit between hers.
// clang-format off
inline constexpr auto kVoiceRows = std::to_array<VoiceRow>({
    // block              codes         prefix    offset digits
    {VoiceBlock::General,   301,  332, "MST",     300, 3},
    {VoiceBlock::General,  8101, 8110, "Master", 8100, 3},
    {VoiceBlock::General,   991,  999, "Extra",   990, 3},
    {VoiceBlock::Prologue,    1,   10, "MST",       0, 3},
    {VoiceBlock::MTR,         1,  178, "Ma",        0, 3},
    {VoiceBlock::MTR,       194,  209, "Ma",        0, 3},
    {VoiceBlock::MHM,         1,   96, "MHM",       0, 3},
    {VoiceBlock::MHM,        97,  104, "YKM",      96, 3},
    {VoiceBlock::MHM,       105,  105, "MHM",       8, 3},
    {VoiceBlock::MHM,       106,  106, "YKM",      97, 3},
    {VoiceBlock::MHM,       107,  107, "MHM",       9, 3},
    {VoiceBlock::MHM,       108,  109, "YKM",      98, 3},
    {VoiceBlock::MHM,       110,  114, "MHM",      11, 3},
    {VoiceBlock::MHM,       115,  120, "PPA",     114, 3},
    {VoiceBlock::MHM,       121,  121, "MHM",      17, 3},
    {VoiceBlock::MHM,       122,  123, "PPA",     115, 3},
    {VoiceBlock::MHM,       124,  124, "MHM",      19, 3},
    {VoiceBlock::MHM,       125,  125, "PPA",     116, 3},
    {VoiceBlock::MHM,       126,  191, "MHM",      20, 3},
    {VoiceBlock::MHM,       192,  206, "MHM",       5, 3},
    {VoiceBlock::MEK,         1,  118, "MEK",       0, 3},
    {VoiceBlock::MEK,      1182, 1182, "MEK",       0, 4},
    {VoiceBlock::MEK,       119,  123, "MEK",       0, 3},
    {VoiceBlock::MEK,      1232, 1232, "MEK",       0, 4},
    {VoiceBlock::MEK,       124,  168, "MEK",       0, 3},
    {VoiceBlock::MEK,       181,  198, "MEK",       0, 3},
    {VoiceBlock::AYM,         1,  170, "AYM",       0, 3},
    {VoiceBlock::AYM,       183,  200, "AYM",       0, 3},
    {VoiceBlock::AYM,       300,  300, "AYM",       0, 3},
    {VoiceBlock::NNN,         1,  169, "NNN",       0, 3},
    {VoiceBlock::NNN,       181,  198, "NNN",       0, 3},
    {VoiceBlock::NNN,       300,  301, "NNN",       0, 3},
    {VoiceBlock::Extra,    1179, 1193, "Ma",     1000, 3},
    {VoiceBlock::Extra,    2172, 2186, "MHM",    2000, 3},
    {VoiceBlock::Extra,    3169, 3180, "MEK",    3000, 3},
    {VoiceBlock::Extra,    4171, 4182, "AYM",    4000, 3},
    {VoiceBlock::Extra,    5169, 5180, "NNN",    5000, 3},
    {VoiceBlock::Extra,    1012, 1034, "YKM",    1000, 3},
});
// clang-format on

// The voice objects in the order the route scenes declare them, speaker by speaker: numbers first … last.
struct VoiceObjectRange {
  std::string_view prefix;
  int first;
  int last;
  int digits;
};

// clang-format off
inline constexpr auto kVoiceObjects = std::to_array<VoiceObjectRange>({
    {"MST",       1,   32, 3},
    {"Ma",        1,  209, 3},
    {"MHM",       1,  201, 3},
    {"MEK",       1,  118, 3},
    {"MEK",    1182, 1182, 4},
    {"MEK",     119,  123, 3},
    {"MEK",    1232, 1232, 4},
    {"MEK",     124,  198, 3},
    {"AYM",       1,  200, 3},
    {"AYM",     300,  300, 3},
    {"NNN",       1,  198, 3},
    {"NNN",     300,  301, 3},
    {"YKM",       1,   34, 3},
    {"PPA",       1,    9, 3},
    {"Master",    1,   10, 3},
    {"Extra",     1,    9, 3},
});
// clang-format on

constexpr std::size_t voiceCodeCount() {
  std::size_t count = 0;
  for (const VoiceRow& row : kVoiceRows) count += static_cast<std::size_t>(row.lastCode - row.firstCode + 1);
  return count;
}

constexpr std::size_t voiceObjectCount() {
  std::size_t count = 0;
  for (const VoiceObjectRange& range : kVoiceObjects)
    count += static_cast<std::size_t>(range.last - range.first + 1);
  return count;
}

inline constexpr std::size_t kVoiceCodeCount = voiceCodeCount();
inline constexpr std::size_t kVoiceObjectCount = voiceObjectCount();
static_assert(kVoiceCodeCount == 1116, "the voice table holds 1116 codes");
static_assert(kVoiceObjectCount == 1105, "the route scenes declare 1105 voice objects");

constexpr bool fitsDigits(int number, int digits) {
  int limit = 1;
  for (int i = 0; i < digits; ++i) limit *= 10;
  return number >= 1 && number < limit;
}

// A block's rows stand together, the blocks in the order they run, and no code appears twice in a block:
// otherwise the first-match rule would hide a row.
constexpr bool voiceRowsAreOrdered() {
  for (std::size_t i = 0; i < kVoiceRows.size(); ++i) {
    const VoiceRow& row = kVoiceRows[i];
    if (row.firstCode > row.lastCode || !fitsDigits(row.firstCode - row.offset, row.digits) ||
        !fitsDigits(row.lastCode - row.offset, row.digits))
      return false;
    if (i > 0 && kVoiceRows[i - 1].block > row.block) return false;
    for (std::size_t j = 0; j < i; ++j) {
      const VoiceRow& earlier = kVoiceRows[j];
      if (earlier.block == row.block && earlier.firstCode <= row.lastCode &&
          row.firstCode <= earlier.lastCode)
        return false;
    }
  }
  return true;
}

constexpr bool voiceObjectIsDeclared(std::string_view prefix, int number, int digits) {
  for (const VoiceObjectRange& range : kVoiceObjects) {
    if (range.prefix == prefix && range.digits == digits && range.first <= number && number <= range.last)
      return true;
  }
  return false;
}

constexpr bool everyVoiceCodeIsDeclared() {
  for (const VoiceRow& row : kVoiceRows) {
    for (int code = row.firstCode; code <= row.lastCode; ++code) {
      if (!voiceObjectIsDeclared(row.prefix, code - row.offset, row.digits)) return false;
    }
  }
  return true;
}

static_assert(voiceRowsAreOrdered(), "voice rows stand in block order and no block repeats a code");
static_assert(everyVoiceCodeIsDeclared(), "every voice code plays an object the scenes declare");

constexpr bool voiceBlockApplies(VoiceBlock block, int route, bool prologue) {
  switch (block) {
    case VoiceBlock::General:
      return true;
    case VoiceBlock::Prologue:
      return prologue;
    case VoiceBlock::MTR:
      return route == state::kMTR;
    case VoiceBlock::MHM:
      return route == state::kMHM;
    case VoiceBlock::MEK:
      return route == state::kMEK;
    case VoiceBlock::AYM:
      return route == state::kAYM;
    case VoiceBlock::NNN:
      return route == state::kNNN;
    case VoiceBlock::Extra:
      return route > state::kNNN;
  }
  return false;
}

inline std::string voiceObjectName(std::string_view prefix, int number, int digits) {
  const std::string written = std::to_string(number);
  std::string name(prefix);
  if (static_cast<int>(written.size()) < digits)
    name.append(static_cast<std::size_t>(digits) - written.size(), '0');
  return name + written;
}

// Every voice object the row's code switches on (0, 1 or 2), in block order. The voice setting is checked by
// the caller.
inline std::vector<std::string> voiceObjects(int voice, int route, bool prologue) {
  std::vector<std::string> objects;
  std::optional<VoiceBlock> matched;
  for (const VoiceRow& row : kVoiceRows) {
    if (row.block == matched || !voiceBlockApplies(row.block, route, prologue)) continue;
    if (row.firstCode <= voice && voice <= row.lastCode) {
      objects.push_back(voiceObjectName(row.prefix, voice - row.offset, row.digits));
      matched = row.block;
    }
  }
  return objects;
}

// The voice objects in the order the scenes declare them.
inline std::vector<std::string> allVoiceObjectNames() {
  std::vector<std::string> names;
  names.reserve(kVoiceObjectCount);
  for (const VoiceObjectRange& range : kVoiceObjects) {
    for (int number = range.first; number <= range.last; ++number)
      names.push_back(voiceObjectName(range.prefix, number, range.digits));
  }
  return names;
}

}  // namespace scenario
