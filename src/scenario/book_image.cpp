/*
 * Turns a book into one binary string and reads it back. Writer and reader both walk kBookFields,
 * so the fields' order and types are the format: a change there needs a new kBookImageVersion, or
 * old images could be misread. Reading checks from the outside in: magic and least size, checksum,
 * version, source hash, and then the contents. A failed read sticks in ImageReader and yields
 * zeros or empty texts from then on, so readBookImage can check once after a run of reads.
 */
#include "scenario/book_image.h"

#include "scenario/book_fields.h"

namespace scenario {
namespace {

constexpr std::string_view kMagic = "YAMIBOOK";
constexpr std::size_t kChecksumBytes = 8;
// The smallest row an image can hold: six integers and twelve empty texts.
constexpr std::size_t kSmallestRow = 18 * 4;

// Texts reach the story as the JSON's reader would hand them over: well-formed UTF-8 only.
bool wellFormedUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Plain char may be signed, and a negative lead byte would pass for ASCII below.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // the second byte's range, narrower after some leads
    // Bytes 0x80 to 0xc1 start no character: they are continuation bytes, or leads that could only
    // spell ASCII the long way, and end in the refusal below.
    if (lead >= 0xc2 && lead <= 0xdf) {
      length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      length = 3;
      if (lead == 0xe0) low = 0xa0;
      if (lead == 0xed) high = 0x9f;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      length = 4;
      // After 0xf0 a lower second byte would be an overlong form; after 0xf4 a higher one would
      // pass U+10FFFF, the last code point.
      if (lead == 0xf0) low = 0x90;
      if (lead == 0xf4) high = 0x8f;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xbf)) return false;
    }
    i += length;
  }
  return true;
}

class ImageWriter {
 public:
  void bytes(std::string_view b) { out_.append(b); }
  void u32(std::uint32_t v) { little(v, 4); }
  void u64(std::uint64_t v) { little(v, 8); }
  void text(const std::string& t) {
    u32(static_cast<std::uint32_t>(t.size()));
    out_.append(t);
  }
  std::string take() { return std::move(out_); }
  const std::string& written() const { return out_; }

 private:
  void little(std::uint64_t v, int count) {
    // Shifting makes the bytes the same on any host: 0x0102 with a count of 4 goes out as 02 01 00
    // 00.
    for (int i = 0; i < count; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  }
  std::string out_;
};

// Reads forward through the image; every read past its end makes the reader fail, and reads nothing.
class ImageReader {
 public:
  explicit ImageReader(std::string_view bytes) : bytes_(bytes) {}

  bool failed() const { return failed_; }
  std::size_t left() const { return bytes_.size() - at_; }

  std::string_view take(std::size_t count) {
    // Comparing with what is left, rather than adding count to at_, cannot overflow however large
    // a length the image claims.
    if (failed_ || count > left()) {
      failed_ = true;
      return {};
    }
    std::string_view taken = bytes_.substr(at_, count);
    at_ += count;
    return taken;
  }
  std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
  std::uint64_t u64() { return little(8); }
  std::string text() {
    std::string_view t = take(u32());
    if (!wellFormedUtf8(t)) failed_ = true;
    return std::string(t);
  }

 private:
  std::uint64_t little(int count) {
    std::string_view b = take(static_cast<std::size_t>(count));
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < b.size(); ++i)
      v |= std::uint64_t{static_cast<unsigned char>(b[i])} << (8 * i);
    return v;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace

std::uint64_t bookHash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string writeBookImage(const Entity_Sheet& book, std::uint64_t jsonHash) {
  ImageWriter out;
  out.bytes(kMagic);
  out.u32(kBookImageVersion);
  out.u64(jsonHash);
  out.u32(static_cast<std::uint32_t>(book.sheets.size()));
  for (const Entity_Sheet::Sheet& sheet : book.sheets) {
    out.text(sheet.name);
    out.u32(static_cast<std::uint32_t>(sheet.list.size()));
    for (const Param& row : sheet.list)
      for (const BookField& field : kBookFields) {
        if (const auto* number = std::get_if<int Param::*>(&field.member))
          out.u32(static_cast<std::uint32_t>(row.*(*number)));
        else
          out.text(row.*std::get<std::string Param::*>(field.member));
      }
  }
  // The hash is computed before u64 appends it, so the checksum does not cover itself.
  out.u64(bookHash(out.written()));
  return out.take();
}

std::variant<std::shared_ptr<const Entity_Sheet>, ImageRefused> readBookImage(std::string_view image,
                                                                              std::uint64_t jsonHash) {
  // The sizes add up to 32 bytes, a book of no sheets; an image shorter than the checksum would
  // also make the subtraction below wrap round.
  if (image.size() < kMagic.size() + 4 + 8 + 4 + kChecksumBytes || image.substr(0, kMagic.size()) != kMagic)
    return ImageRefused{"it is not a book image"};
  const std::string_view body = image.substr(0, image.size() - kChecksumBytes);
  ImageReader end(image.substr(body.size()));
  // Checked ahead of the version, so a flipped bit there is reported as damage and not as another
  // version.
  if (end.u64() != bookHash(body)) return ImageRefused{"it is damaged or cut short"};

  ImageReader in(body);
  in.take(kMagic.size());
  if (std::uint32_t version = in.u32(); version != kBookImageVersion)
    return ImageRefused{"it is of another version (" + std::to_string(version) + ")"};
  if (in.u64() != jsonHash) return ImageRefused{"it was made from another book1.json"};

  auto book = std::make_shared<Entity_Sheet>();
  // A sheet takes at least 8 bytes, its name's length and its row count, so 100 bytes left allow
  // at most 12 sheets.
  const std::uint32_t sheets = in.u32();
  // Counts are held to what the bytes left could hold, so a wrong one cannot reserve without end.
  if (sheets > in.left() / 8) return ImageRefused{"it is damaged (sheet count)"};
  book->sheets.resize(sheets);
  for (Entity_Sheet::Sheet& sheet : book->sheets) {
    sheet.name = in.text();
    const std::uint32_t rows = in.u32();
    if (in.failed() || rows > in.left() / kSmallestRow) return ImageRefused{"it is damaged (row count)"};
    sheet.list.resize(rows);
    // A read past the end leaves zeros and empty texts in the remaining fields, so one check after
    // the rows is enough.
    for (Param& row : sheet.list)
      for (const BookField& field : kBookFields) {
        if (const auto* number = std::get_if<int Param::*>(&field.member))
          row.*(*number) = static_cast<int>(in.u32());
        else
          row.*std::get<std::string Param::*>(field.member) = in.text();
      }
    if (in.failed()) return ImageRefused{"it is damaged (in sheet \"" + sheet.name + "\")"};
  }
  // Bytes left over mean the counts and the contents disagree, even though the checksum matched.
  if (in.failed() || in.left() != 0) return ImageRefused{"it is damaged (its length)"};
  return std::shared_ptr<const Entity_Sheet>(std::move(book));
}

std::filesystem::path bookImagePath(const std::filesystem::path& jsonFile) {
  std::filesystem::path image = jsonFile;
  return image.replace_extension(".image");
}

}  // namespace scenario
