#include "platform/field_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "platform/content_error.h"
#include "platform/edit_distance.h"
#include "platform/utf.h"

namespace platform {

FieldReader::FieldReader(const nlohmann::json& object, std::string where, std::string objectName,
                         std::vector<std::pair<std::string, std::string>>& references)
    : object_(object),
      where_(std::move(where)),
      objectName_(std::move(objectName)),
      references_(references) {}

bool FieldReader::has(std::string_view key) const {
  return object_.contains(key);
}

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

void FieldReader::read(std::string_view key, bool& value) {
  if (const auto* j = get(key)) {
    if (!j->is_boolean()) fail(key, "expected true or false, got " + j->dump());
    value = j->get<bool>();
  }
}

void FieldReader::read(std::string_view key, int& value) {
  if (const auto* j = get(key)) {
    if (!j->is_number_integer()) fail(key, "expected an integer, got " + j->dump());
    value = j->get<int>();
  }
}

void FieldReader::read(std::string_view key, float& value) {
  if (const auto* j = get(key)) {
    if (!j->is_number()) fail(key, "expected a number, got " + j->dump());
    value = j->get<float>();
  }
}

void FieldReader::read(std::string_view key, std::string& value) {
  if (const auto* j = get(key)) {
    if (!j->is_string()) fail(key, "expected a string, got " + j->dump());
    value = j->get<std::string>();
  }
}

void FieldReader::read(std::string_view key, std::u16string& value) {
  std::string utf8;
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
  ok = j.is_array() && j.size() == N;
  for (std::size_t i = 0; ok && i < N; ++i) {
    ok = j[i].is_number();
    if (ok) out[i] = j[i].get<float>();
  }
  return out;
}
}  // namespace

void FieldReader::read(std::string_view key, Color& value) {
  if (const auto* j = get(key)) {
    bool ok = false;
    auto n = numbers<4>(*j, ok);
    if (!ok) fail(key, "expected a colour [r, g, b, a], got " + j->dump());
    value = {n[0], n[1], n[2], n[3]};
  }
}

void FieldReader::read(std::string_view key, Vec2& value) {
  if (const auto* j = get(key)) {
    bool ok = false;
    auto n = numbers<2>(*j, ok);
    if (!ok) fail(key, "expected [x, y], got " + j->dump());
    value = {n[0], n[1]};
  }
}

void FieldReader::read(std::string_view key, ObjectRef& value) {
  if (!has(key)) return;
  read(key, value.name);
  if (!value.name.empty())
    references_.emplace_back(where_ + ": field \"" + std::string(key) + "\"", value.name);
}

void FieldReader::readAsset(std::string_view key, std::string& value) {
  if (!has(key)) return;
  read(key, value);
  std::filesystem::path p = std::filesystem::path(value).lexically_normal();
  bool escapes = value.empty() || p.is_absolute() || p.has_root_name() || *p.begin() == "..";
  if (escapes) fail(key, "asset \"" + value + "\" is outside the content's assets folder");
}

void FieldReader::readChoice(std::string_view key, std::string& value,
                             std::initializer_list<std::string_view> words) {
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
  std::size_t bestDistance = std::max<std::size_t>(2, word.size() / 2) + 1;
  for (const auto& candidate : known) {
    std::size_t d = distance(word, candidate);
    // "tint_colour" means "tint": a known word that starts the unknown one is a strong hint.
    if (candidate.size() >= 3 && word.size() > candidate.size() && word.starts_with(candidate))
      d = std::min<std::size_t>(d, 1);
    if (d < bestDistance) {
      bestDistance = d;
      best = candidate;
    }
  }
  return best;
}

}  // namespace platform
