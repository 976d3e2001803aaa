/*
 * Copies settings from one JSON object into fields that already hold the caller's defaults, so an
 * absent key leaves its default standing. Typed reads go through get(), which notes the keys asked
 * for and found; they check the type and range, then assign, and a mismatch throws ContentError
 * through fail(). Names of objects and handlers are also appended to the shared SceneReferences.
 * finish() must come after the last read, because it reports a key not yet read or skipped as
 * unknown.
 */
#include "platform/field_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/content_error.h"
#include "platform/edit_distance.h"
#include "platform/json_file.h"
#include "platform/utf.h"

namespace platform {

FieldReader::FieldReader(const nlohmann::json& object, std::string where, std::string objectName,
                         SceneReferences& references)
    : object_(object),
      where_(std::move(where)),
      objectName_(std::move(objectName)),
      references_(references) {}

// Does not mark the key: one that is tested but never read or skipped still fails in finish().
bool FieldReader::has(std::string_view key) const {
  return object_.contains(key);
}

// The key enters asked_ even when absent, so finish() can suggest it for a misspelling, but enters
// used_ only when found. The pointer leads into object_, which the reader does not own.
const nlohmann::json* FieldReader::get(std::string_view key) {
  asked_.emplace(key);
  auto it = object_.find(key);
  if (it == object_.end()) return nullptr;
  used_.emplace(key);
  return &*it;
}

void FieldReader::fail(std::string_view key, const std::string& message) const {
  std::string text = where_;
  if (!key.empty()) text += ": field \"" + std::string(key) + "\"";
  throw ContentError(text + ": " + message);
}

void FieldReader::skip(std::string_view key) {
  asked_.emplace(key);
  used_.emplace(key);
}

namespace {

// Whole numbers outside int, and numbers too large for a float, are refused rather than wrapped or
// turned into infinity.
bool asInt(const nlohmann::json& j, int& out) {
  // Tested as unsigned first: 18446744073709551615 read as a signed 64-bit number would become -1
  // and pass the range test below.
  if (j.is_number_unsigned()) {
    if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
  } else if (!j.is_number_integer() || j.get<std::int64_t>() < std::numeric_limits<int>::min() ||
             j.get<std::int64_t>() > std::numeric_limits<int>::max()) {
    return false;
  }
  out = j.get<int>();
  return true;
}

bool asFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  // Negated so that NaN, for which <= is false, is refused along with values such as 1e39.
  if (!(std::abs(v) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace

void FieldReader::read(std::string_view key, bool& value) {
  if (const auto* j = get(key)) {
    if (!j->is_boolean()) fail(key, "expected true or false, got " + jsonExcerpt(*j));
    value = j->get<bool>();
  }
}

void FieldReader::read(std::string_view key, int& value) {
  if (const auto* j = get(key))
    if (!asInt(*j, value)) fail(key, "expected a 32-bit integer, got " + jsonExcerpt(*j));
}

void FieldReader::read(std::string_view key, float& value) {
  if (const auto* j = get(key))
    if (!asFloat(*j, value)) fail(key, "expected a number, got " + jsonExcerpt(*j));
}

void FieldReader::read(std::string_view key, std::string& value) {
  if (const auto* j = get(key)) {
    if (!j->is_string()) fail(key, "expected a string, got " + jsonExcerpt(*j));
    value = j->get<std::string>();
  }
}

void FieldReader::read(std::string_view key, std::u16string& value) {
  std::string utf8;
  // Without this return, a missing key would replace the default with the empty utf8.
  if (!has(key)) return;
  read(key, utf8);
  auto converted = utf8ToUtf16(utf8);
  if (!converted) fail(key, "text is not valid UTF-8");
  value = std::move(*converted);
}

namespace {
template <std::size_t N>
std::array<float, N> numbers(const nlohmann::json& j, bool& ok) {
  std::array<float, N> out{};
  // A wrong length or a bad element leaves ok false and out incomplete, so callers test ok before
  // using the result.
  ok = j.is_array() && j.size() == N;
  for (std::size_t i = 0; ok && i < N; ++i) ok = asFloat(j[i], out[i]);
  return out;
}
}  // namespace

void FieldReader::read(std::string_view key, Color& value) {
  if (const auto* j = get(key)) {
    bool ok = false;
    auto n = numbers<4>(*j, ok);
    if (!ok) fail(key, "expected a colour [r, g, b, a], got " + jsonExcerpt(*j));
    value = {n[0], n[1], n[2], n[3]};
  }
}

void FieldReader::read(std::string_view key, Vec2& value) {
  if (const auto* j = get(key)) {
    bool ok = false;
    auto n = numbers<2>(*j, ok);
    if (!ok) fail(key, "expected [x, y], got " + jsonExcerpt(*j));
    value = {n[0], n[1]};
  }
}

void FieldReader::read(std::string_view key, ObjectRef& value) {
  // Returning here keeps a default name out of references_, where it would be reported as written
  // at a key the scene does not have.
  if (!has(key)) return;
  read(key, value.name);
  if (!value.name.empty())
    references_.objects.emplace_back(where_ + ": field \"" + std::string(key) + "\"", value.name);
}

void FieldReader::readNonNegative(std::string_view key, int& value) {
  read(key, value);
  if (value < 0) failNegative(key);
}

void FieldReader::readNonNegative(std::string_view key, float& value) {
  read(key, value);
  if (value < 0) failNegative(key);
}

void FieldReader::readNonNegative(std::string_view key, Vec2& value) {
  read(key, value);
  if (value.x < 0 || value.y < 0) failNegative(key);
}

// The readNonNegative() overloads test the value even when the key is absent, so a negative
// default ends here too, with no JSON value to quote.
void FieldReader::failNegative(std::string_view key) const {
  auto it = object_.find(key);
  fail(key, "must not be negative" + (it == object_.end() ? "" : ", got " + jsonExcerpt(*it)));
}

void FieldReader::readHandler(std::string_view key, std::string& value) {
  if (!has(key)) return;
  read(key, value);
  if (!value.empty())
    references_.handlers.emplace_back(where_ + ": field \"" + std::string(key) + "\"", value);
}

void FieldReader::readAsset(std::string_view key, std::string& value) {
  if (!has(key)) return;
  read(key, value);
  // Normalising lets inner steps cancel out: "a/../b" becomes "b" and passes, while "a/../../b"
  // becomes "../b" and fails.
  std::filesystem::path p = std::filesystem::path(value).lexically_normal();
  // The empty test must come first, since *p.begin() is invalid on an empty path.
  bool escapes = value.empty() || p.is_absolute() || p.has_root_name() || *p.begin() == "..";
  if (escapes) fail(key, "asset \"" + value + "\" is outside the content's assets folder");
}

void FieldReader::readChoice(std::string_view key, std::string& value,
                             std::span<const std::string_view> words) {
  // A missing key returns before the word test, so the caller's default is not checked against
  // words.
  if (!has(key)) return;
  read(key, value);
  if (std::find(words.begin(), words.end(), value) != words.end()) return;
  std::string list;
  for (auto w : words) list += (list.empty() ? "" : ", ") + std::string(w);
  fail(key, "\"" + value + "\" is not one of " + list);
}

void FieldReader::finish() const {
  for (const auto& [key, value] : object_.items()) {
    if (used_.contains(key)) continue;
    std::vector<std::string> known(asked_.begin(), asked_.end());
    std::string hint = nearestWord(key, known);
    std::string message = "unknown key \"" + key + "\"";
    if (!hint.empty()) message += " (did you mean \"" + hint + "\"?)";
    throw ContentError(where_ + ": " + message);
  }
}

std::string nearestWord(std::string_view word, const std::vector<std::string>& known) {
  auto distance = [](std::string_view a, std::string_view b) {
    return editDistance(a, b, [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
  };
  std::string best;
  // Starts one past the largest accepted distance: a 4-letter word gives max(2, 2) + 1 = 3, so 2
  // edits still match, while a 10-letter word allows 5.
  std::size_t bestDistance = std::max<std::size_t>(2, word.size() / 2) + 1;
  for (const auto& candidate : known) {
    std::size_t d = distance(word, candidate);
    // "tint_colour" means "tint": a known word that starts the unknown one is a strong hint.
    if (candidate.size() >= 3 && word.size() > candidate.size() && word.starts_with(candidate))
      d = std::min<std::size_t>(d, 1);
    // Strictly less, so the earliest candidate wins a tie; finish() passes them in sorted order.
    if (d < bestDistance) {
      bestDistance = d;
      best = candidate;
    }
  }
  return best;
}

}  // namespace platform
