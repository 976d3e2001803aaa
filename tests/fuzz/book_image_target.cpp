// The book's image as the game's start reads it, both as given and with its checksum made right, so
// that the fuzzer gets past the checksum into the counts and texts; an image taken is written again and
// must read back as the same book.
#include "fuzz/fuzz_targets.h"
#include "fuzz/rows.h"
#include "scenario/book_image.h"

namespace fuzz {
namespace {

// The hash the image says it was made from: the one the game's start would be expecting.
std::uint64_t hashNamedIn(std::string_view bytes) {
  std::uint64_t hash = 0;
  for (std::size_t i = 0; i < 8 && 12 + i < bytes.size(); ++i)
    hash |= std::uint64_t{static_cast<unsigned char>(bytes[12 + i])} << (8 * i);
  return hash;
}

void readAndWriteAgain(std::string_view image) {
  const std::uint64_t hash = hashNamedIn(image);
  auto read = scenario::readBookImage(image, hash);
  auto* book = std::get_if<std::shared_ptr<const scenario::Entity_Sheet>>(&read);
  if (book == nullptr) return;
  const std::string written = scenario::writeBookImage(**book, hash);
  if (written != image) throw Finding("the image as written again differs from the one read");
  auto again = scenario::readBookImage(written, hash);
  auto* back = std::get_if<std::shared_ptr<const scenario::Entity_Sheet>>(&again);
  if (back == nullptr)
    throw Finding("the image as written is refused: " + std::get<scenario::ImageRefused>(again).reason);
  if ((*back)->sheets.size() != (*book)->sheets.size()) throw Finding("the image as written lost sheets");
  for (std::size_t s = 0; s < (*book)->sheets.size(); ++s) {
    if ((*back)->sheets[s].name != (*book)->sheets[s].name)
      throw Finding("the image as written renamed a sheet");
    expectSameRows((*book)->sheets[s].list, (*back)->sheets[s].list, "sheet " + std::to_string(s));
  }
}

}  // namespace

void bookImage(std::string_view bytes) {
  readAndWriteAgain(bytes);
  if (bytes.size() < 8) return;
  std::string sealed(bytes.substr(0, bytes.size() - 8));
  const std::uint64_t sum = scenario::bookHash(sealed);
  for (int i = 0; i < 8; ++i) sealed.push_back(static_cast<char>((sum >> (8 * i)) & 0xff));
  readAndWriteAgain(sealed);
}

}  // namespace fuzz
