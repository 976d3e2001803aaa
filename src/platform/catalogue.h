// platform/catalogue.h — the translations of one language: a gettext catalogue (.mo), read whole,
// looked up by the Japanese text it translates.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class Catalogue {
 public:
  Catalogue() = default;
  // Throws ContentError naming `name` (the file, or where the bytes came from) when the bytes are not a
  // whole catalogue: a bad magic number, a table or text past the end, a text that is not UTF-8.
  static Catalogue parse(std::span<const unsigned char> bytes, const std::string& name);
  static Catalogue load(const std::filesystem::path& file);

  // The translation of `source`; `source` itself where the catalogue has none (or an empty one).
  const std::u16string& translate(const std::u16string& source) const;
  const std::u16string* find(const std::u16string& source) const;
  // The entries translated, the header left out.
  std::size_t size() const { return entries_.size(); }
  bool contains(std::u16string_view source) const;

 private:
  std::unordered_map<std::u16string, std::u16string> entries_;
};

}  // namespace platform
