// yamitsubaki-book-image: makes the compact image of a book1.json that the game reads at start instead
// of parsing the JSON (scenario/book_image.h). Run by the build, for the bundled book.
#include <iostream>
#include <string>

#include "platform/content_error.h"
#include "platform/regular_file.h"
#include "platform/replace_file.h"
#include "scenario/book_image.h"
#include "scenario/book_loader.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: yamitsubaki-book-image BOOK.json IMAGE\n";
    return 2;
  }
  const std::filesystem::path jsonFile = argv[1];
  const std::filesystem::path imageFile = argv[2];
  try {
    const std::string json = platform::readContentFile(jsonFile, "the scenario book cannot be read");
    const auto book = scenario::parseBook(json, jsonFile.string());
    std::string reason;
    // Whole or not at all: two builds may make the same image at once.
    if (!platform::replaceFile(imageFile, scenario::writeBookImage(*book, scenario::bookHash(json)),
                               reason)) {
      std::cerr << "yamitsubaki-book-image: " << imageFile.string() << ": " << reason << '\n';
      return 1;
    }
  } catch (const platform::ContentError& e) {
    std::cerr << e.what() << '\n';
    return 4;
  }
  return 0;
}
