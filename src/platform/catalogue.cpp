/*
 * Reads a gettext catalogue from bytes into a map from source text to translation, and answers
 * lookups from that map. Loading a file reads it whole and hands it to the parser, where a
 * bounds-checking reader settles the byte order first and then fetches each pair of texts. Damage
 * is reported by throwing ContentError, so no partly filled catalogue is returned.
 */
#include "platform/catalogue.h"

#include <cstdint>
#include <vector>

#include "platform/content_error.h"
#include "platform/regular_file.h"
#include "platform/utf.h"

namespace platform {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::size_t kHeaderSize = 28;  // magic, revision, count, two table offsets, hash size and offset

class MoBytes {
 public:
  MoBytes(std::span<const unsigned char> bytes, const std::string& name) : bytes_(bytes), name_(name) {
    // Must come first: word() does no bounds check, and the header reads here and in parse() rely
    // on these 28 bytes.
    if (bytes_.size() < kHeaderSize) fail("too short to be a catalogue");
    const std::uint32_t magic = word(0, false);
    if (magic == kMagic)
      swapped_ = false;
    else if (word(0, true) == kMagic)
      swapped_ = true;
    else
      fail("not a gettext catalogue (bad magic number)");
    // The major revision is the upper half of the word; a differing minor one in the lower half is
    // accepted.
    if (word(4) >> 16 != 0) fail("catalogue revision " + std::to_string(word(4) >> 16) + " is not known");
  }

  std::uint32_t word(std::size_t at) const { return word(at, swapped_); }

  // The text an entry of a table at `table` points to, checked against the end of the file.
  std::u16string text(std::uint32_t table, std::uint32_t index, const char* which) const {
    // Counted in 64 bits: on the web a size_t is 32, and a damaged offset must not wrap round.
    const std::uint64_t at = std::uint64_t{table} + std::uint64_t{index} * 8;
    // An entry is 8 bytes, the length and then the offset. With a table at 28, entry 2 starts at
    // 44 and needs at least 52 bytes in the file.
    if (at + 8 > bytes_.size())
      fail(std::string(which) + " table entry " + std::to_string(index) + " lies past the end");
    const std::uint64_t length = word(static_cast<std::size_t>(at)),
                        offset = word(static_cast<std::size_t>(at) + 4);
    // The text needs a zero byte after it, hence >=: offset 100 and length 5 need byte 105 to
    // exist and be zero.
    if (offset + length >= bytes_.size() || bytes_[static_cast<std::size_t>(offset + length)] != 0)
      fail(std::string(which) + " " + std::to_string(index) + " lies past the end or is not ended");
    const std::string_view utf8(reinterpret_cast<const char*>(bytes_.data()) + offset,
                                static_cast<std::size_t>(length));
    auto utf16 = utf8ToUtf16(utf8);
    if (!utf16) fail(std::string(which) + " " + std::to_string(index) + " is not UTF-8");
    return *utf16;
  }

  [[noreturn]] void fail(const std::string& why) const { throw ContentError(name_ + ": " + why); }

 private:
  std::uint32_t word(std::size_t at, bool swapped) const {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      // The first byte is the lowest in the unswapped order (shifts 0, 8, 16, 24) and the highest
      // in the swapped one (24, 16, 8, 0).
      const int shift = swapped ? (3 - i) * 8 : i * 8;
      value |= std::uint32_t{bytes_[at + static_cast<std::size_t>(i)]} << shift;
    }
    return value;
  }

  std::span<const unsigned char> bytes_;
  // Held by reference, as the span is a view: the name and the bytes must outlive this reader.
  const std::string& name_;
  bool swapped_ = false;
};

}  // namespace

Catalogue Catalogue::parse(std::span<const unsigned char> bytes, const std::string& name) {
  const MoBytes mo(bytes, name);
  const std::uint32_t count = mo.word(8), originals = mo.word(12), translations = mo.word(16);
  Catalogue catalogue;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::u16string source = mo.text(originals, i, "original");
    std::u16string translation = mo.text(translations, i, "translation");
    // The header's msgid is empty; a context or plural form has no place in the game's texts.
    if (source.empty() || translation.empty()) continue;
    // If a source text occurs twice, emplace keeps the first translation.
    catalogue.entries_.emplace(std::move(source), std::move(translation));
  }
  return catalogue;
}

Catalogue Catalogue::load(const std::filesystem::path& file) {
  // The limit passed is 16 MiB (16 << 20 bytes).
  FileText read = readRegularFile(file, std::size_t{16} << 20);
  if (read.problem != FileText::Problem::None) throw ContentError(file.string() + ": " + read.reason);
  const auto* data = reinterpret_cast<const unsigned char*>(read.text.data());
  return parse(std::span(data, read.text.size()), file.string());
}

const std::u16string* Catalogue::find(const std::u16string& source) const {
  auto it = entries_.find(source);
  return it == entries_.end() ? nullptr : &it->second;
}

const std::u16string& Catalogue::translate(const std::u16string& source) const {
  const std::u16string* found = find(source);
  // The result refers either into the map or to the argument itself, so the caller must keep
  // `source` alive while using it.
  return found != nullptr ? *found : source;
}

bool Catalogue::contains(std::u16string_view source) const {
  return entries_.contains(std::u16string(source));
}

}  // namespace platform
