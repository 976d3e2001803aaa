// platform/field_reader.h — reads a component's authored settings from one JSON object of a scene file.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {

// The names a scene's settings refer to, each with where it was written; checked once the whole scene
// is read, since an object may be declared after the one that names it.
struct SceneReferences {
  std::vector<std::pair<std::string, std::string>> objects;
  std::vector<std::pair<std::string, std::string>> handlers;
};

// Every key must be read by the component it belongs to; finish() reports any key left over, with the
// nearest known key as a hint. Errors name the file and the JSON path.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& object, std::string where, std::string objectName,
              SceneReferences& references);

  const std::string& objectName() const { return objectName_; }
  bool has(std::string_view key) const;

  void read(std::string_view key, bool& value);
  void read(std::string_view key, int& value);
  void read(std::string_view key, float& value);
  void read(std::string_view key, std::string& value);
  void read(std::string_view key, std::u16string& value);
  void read(std::string_view key, Color& value);  // [r, g, b, a]
  void read(std::string_view key, Vec2& value);   // [x, y]
  void read(std::string_view key, ObjectRef& value);
  // Durations, sizes and volumes: a negative one is an error.
  void readNonNegative(std::string_view key, int& value);
  void readNonNegative(std::string_view key, float& value);
  void readNonNegative(std::string_view key, Vec2& value);
  // The name of a registered button handler ("BTN.NextPage").
  void readHandler(std::string_view key, std::string& value);
  // A file name below the content's assets folder; one that leaves it is an error.
  void readAsset(std::string_view key, std::string& value);
  // One of a fixed set of words.
  void readChoice(std::string_view key, std::string& value, std::span<const std::string_view> words);
  // Marks a key as handled by the caller.
  void skip(std::string_view key);

  void finish() const;
  [[noreturn]] void fail(std::string_view key, const std::string& message) const;

 private:
  const nlohmann::json* get(std::string_view key);
  [[noreturn]] void failNegative(std::string_view key) const;

  const nlohmann::json& object_;
  std::string where_;
  std::string objectName_;
  SceneReferences& references_;
  std::set<std::string, std::less<>> used_;
  std::set<std::string, std::less<>> asked_;  // every key a component knows, for hints
};

// The known word closest to `word` by edit distance, or empty when none is close.
std::string nearestWord(std::string_view word, const std::vector<std::string>& known);

}  // namespace platform
