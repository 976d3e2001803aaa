// scenario/book_image.h — the book in a compact binary form, made from book1.json when the game is built
// and read at start instead of parsing the JSON. It carries the hash of the JSON it was made from, so a
// book edited since is read from its JSON again; a damaged or cut-short image is never taken.
//
// Layout, little-endian: "YAMIBOOK", u32 version, u64 hash of the JSON's bytes, u32 sheets; per sheet its
// name, u32 rows and per row the 18 fields in book_fields order (an integer as i32, a text as u32 length
// and its UTF-8 bytes); then u64 checksum of every byte before it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "scenario/entity_sheet.h"

namespace scenario {

inline constexpr std::uint32_t kBookImageVersion = 1;

// FNV-1a, 64 bits: the image names the JSON it was made from, and checks itself, with it.
std::uint64_t bookHash(std::string_view bytes);

// The image of `book`, made from a JSON whose bytes hash to `jsonHash`.
std::string writeBookImage(const Entity_Sheet& book, std::uint64_t jsonHash);

// Why an image is not taken; `reason` ends the log line that says so.
struct ImageRefused {
  std::string reason;
};

// The book an image holds, if it was made from a JSON of hash `jsonHash`.
std::variant<std::shared_ptr<const Entity_Sheet>, ImageRefused> readBookImage(std::string_view image,
                                                                              std::uint64_t jsonHash);

// book1.json → book1.image, beside it.
std::filesystem::path bookImagePath(const std::filesystem::path& jsonFile);

}  // namespace scenario
