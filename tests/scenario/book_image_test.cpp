// The book's compact image: it gives back the JSON's book field by field, and the game's start takes it
// only when it was made from the very book1.json beside it and reads whole; anything else is read from
// the JSON, and the log says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "platform/headless/recording_log.h"
#include "scenario/book_fields.h"
#include "scenario/book_image.h"
#include "scenario/book_loader.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

using scenario::Entity_Sheet;
using scenario::Param;

// Checks the book image from both sides. The first tests write a parsed book to bytes, read it
// back under a hash and compare every listed field, then spoil the bytes and expect a refusal with
// its reason. The later ones put a JSON and an image in a temporary folder and load from there.
// That JSON opens with sheet "序章" and the image with "image", so the first sheet's name tells
// which was read. Both halves share resealed, which lets a spoilt image past the checksum to reach
// the checks behind it.
const Entity_Sheet::Sheet* sheetOf(const std::shared_ptr<const Entity_Sheet>& book, std::size_t s) {
  return book && s < book->sheets.size() ? &book->sheets[s] : nullptr;
}

// The ASSERTs on sizes guard the indexing below them. In a helper they end the helper alone, not
// the test that called it.
void expectSameBook(const Entity_Sheet& expected, const Entity_Sheet& got) {
  ASSERT_EQ(got.sheets.size(), expected.sheets.size());
  for (std::size_t s = 0; s < expected.sheets.size(); ++s) {
    const auto& want = expected.sheets[s];
    const auto& have = got.sheets[s];
    EXPECT_EQ(have.name, want.name) << "sheet " << s;
    ASSERT_EQ(have.list.size(), want.list.size()) << "sheet " << s;
    for (std::size_t r = 0; r < want.list.size(); ++r)
      for (const scenario::BookField& field : scenario::kBookFields) {
        // A field's member points either to an int or to a string of Param. A third kind would
        // make the std::get below throw, so a new kind needs its own branch here.
        if (const auto* number = std::get_if<int Param::*>(&field.member))
          EXPECT_EQ(have.list[r].*(*number), want.list[r].*(*number))
              << "sheet " << s << ", row " << r << ", " << field.name;
        else
          EXPECT_EQ(have.list[r].*std::get<std::string Param::*>(field.member),
                    want.list[r].*std::get<std::string Param::*>(field.member))
              << "sheet " << s << ", row " << r << ", " << field.name;
      }
  }
}

// Null stands for a refusal, so a caller asserts on it before dereferencing. The returned copy of
// the pointer keeps the book alive after the local result is gone.
std::shared_ptr<const Entity_Sheet> takenFrom(const std::string& image, std::uint64_t hash) {
  auto read = scenario::readBookImage(image, hash);
  auto* book = std::get_if<std::shared_ptr<const Entity_Sheet>>(&read);
  return book != nullptr ? *book : nullptr;
}

// A small book with every kind of field at its edges: negative and extreme numbers, empty and long texts.
const char* const kSmallBook = R"({"sheets": [{"name": "序章", "list": [
    {"Index": -2147483648, "MainText": "夏祭りの夜「ねえ」", "Haikei1": "bg01", "Kyara1": 2147483647,
     "Kyara2": -1, "BGM": 3, "SE": 22, "Voice": 3101, "ManageScene": "Jump3", "Sentaku1": "はい",
     "Sentaku2": "いいえ", "Else": "Shake", "HFade1": "bg01S", "KFade2": "k", "BFade": "M"},
    {}]}, {"name": "", "list": []}, {"name": "MTR", "list": [{"MainText": "選択肢"}]}]})";

TEST(BookImage, GivesBackTheBundledBookFieldByField) {
  const std::string json = testing_support::readFile(std::string(YAMI_CONTENT_DIR) + "/book1.json");
  const auto book = scenario::parseBook(json, "book1.json");
  const std::uint64_t hash = scenario::bookHash(json);
  const auto back = takenFrom(scenario::writeBookImage(*book, hash), hash);
  ASSERT_NE(back, nullptr);
  expectSameBook(*book, *back);
}

TEST(BookImage, GivesBackEveryKindOfFieldAtItsEdges) {
  const auto book = scenario::parseBook(kSmallBook, "book1.json");
  // The 7 is no real hash: the reader compares the number it is given with the one stored, so any
  // value does if both calls get the same.
  const auto back = takenFrom(scenario::writeBookImage(*book, 7), 7);
  ASSERT_NE(back, nullptr);
  expectSameBook(*book, *back);
}

// An image spoilt after it was made, each way it can be: none of it is taken.
struct Spoilt {
  const char* name;
  // Changes the image in place; it must call resealed itself when the damage is meant to get past
  // the checksum.
  std::function<void(std::string&)> spoil;
  // A part of the expected reason, searched for as a substring.
  const char* reason;
};

// The checksum made right again, so that the damage inside is what is refused.
void resealed(std::string& image) {
  // The last 8 bytes are taken for the checksum and dropped, whatever they hold, so the image must
  // end in a checksum or in 8 bytes of filler.
  std::string body = image.substr(0, image.size() - 8);
  const std::uint64_t sum = scenario::bookHash(body);
  // Lowest byte first: a sum of 0x0102 is stored as 02 01 and six zeros.
  for (int i = 0; i < 8; ++i) body.push_back(static_cast<char>((sum >> (8 * i)) & 0xff));
  image = body;
}

class SpoiltImage : public testing::TestWithParam<Spoilt> {};

TEST_P(SpoiltImage, IsRefusedSayingWhy) {
  const auto book = scenario::parseBook(kSmallBook, "book1.json");
  std::string image = scenario::writeBookImage(*book, 7);
  GetParam().spoil(image);
  auto read = scenario::readBookImage(image, 7);
  // Stops here if the image was taken, since std::get on the other alternative would throw below.
  ASSERT_TRUE(std::holds_alternative<scenario::ImageRefused>(read));
  EXPECT_NE(std::get<scenario::ImageRefused>(read).reason.find(GetParam().reason), std::string::npos)
      << std::get<scenario::ImageRefused>(read).reason;
}

// Offsets from the image's layout: 8 bytes of name, 4 of version, 8 of hash, 4 of sheets; then the
// first sheet's name, "序章" (4 bytes of length, 6 of text), and its rows.
constexpr std::size_t kVersionAt = 8;
// 8 + 4 + 8 = 20. The count is stored lowest byte first, so setting the byte at 23 to 0x7f turns 3
// sheets into more than two billion.
constexpr std::size_t kSheetsAt = 20;
// This comes to 46: the head ends at 24, the sheet's name at 34, the row count at 38, Index at 42
// and the length of MainText at 46, where its first letter starts.
constexpr std::size_t kFirstRowTextAt = 24 + 10 + 4 + 4 + 4;  // after the row count and its Index

// The first six cases leave the old checksum in place; the other five reseal the image, so each
// must be caught by a check of its own. AnotherFile breaks the checksum too but expects "not a
// book image", which holds the reader to checking the name first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpoiltImage,
    testing::Values(
        Spoilt{"Empty", [](std::string& i) { i.clear(); }, "not a book image"},
        Spoilt{"AnotherFile", [](std::string& i) { i.replace(0, 8, "{\"sheets"); }, "not a book image"},
        Spoilt{"AByteFlipped", [](std::string& i) { i[i.size() / 2] ^= 0x20; }, "damaged or cut short"},
        Spoilt{"CutShort", [](std::string& i) { i.resize(i.size() - 20); }, "damaged or cut short"},
        Spoilt{"CutToItsHead", [](std::string& i) { i.resize(40); }, "damaged or cut short"},
        Spoilt{"BytesAfterIt", [](std::string& i) { i += "more"; }, "damaged or cut short"},
        Spoilt{"AnotherVersion", [](std::string& i) { i[kVersionAt] = 9, resealed(i); },
               "another version (9)"},
        Spoilt{"TooManySheets", [](std::string& i) { i[kSheetsAt + 3] = 0x7f, resealed(i); }, "sheet count"},
        Spoilt{"ARowCutShort",
               [](std::string& i) {
                 // Drops the checksum and the last 30 bytes of the body. The 8 zeros added next
                 // are filler for resealed to cut off; without them it would take 8 more bytes of
                 // the row.
                 i.resize(i.size() - 8 - 30);
                 i.append(8, '\0');
                 resealed(i);
               },
               "damaged"},
        Spoilt{"TextThatIsNotUtf8",
               [](std::string& i) {
                 // The byte 0xff occurs nowhere in valid UTF-8. It replaces the first byte of "夏",
                 // and the lengths stay right.
                 i[kFirstRowTextAt] = static_cast<char>(0xff);
                 resealed(i);
               },
               "in sheet"},
        Spoilt{"ATextLongerThanTheImage",
               [](std::string& i) {
                 // Byte 45 is the highest of the text's length, so the length becomes at least
                 // 0x7f000000, far past the end of the image.
                 i[kFirstRowTextAt - 1] = 0x7f;
                 resealed(i);
               },
               "in sheet"}),
    [](const testing::TestParamInfo<Spoilt>& info) { return std::string(info.param.name); });

TEST(BookImage, MadeFromAnotherJsonIsRefused) {
  const auto book = scenario::parseBook(kSmallBook, "book1.json");
  // Written under 7 and read under 8: the image is whole, and the hash alone is wrong.
  auto read = scenario::readBookImage(scenario::writeBookImage(*book, 7), 8);
  ASSERT_TRUE(std::holds_alternative<scenario::ImageRefused>(read));
  EXPECT_EQ(std::get<scenario::ImageRefused>(read).reason, "it was made from another book1.json");
}

TEST(BookImage, IsKeptBesideItsJsonUnderTheSameName) {
  EXPECT_EQ(scenario::bookImagePath("/c/book1.json"), std::filesystem::path("/c/book1.image"));
}

// The game's start: which book it takes, and what the log says.
class BookImageAtStart : public testing::Test {
 protected:
  // The JSON is written for every test but no image, so a test that wants one calls writeImage
  // before load. Binary mode keeps the bytes on disk equal to those hashed here; a changed line
  // ending would give another hash.
  BookImageAtStart() {
    std::ofstream(json_, std::ios::binary) << kSmallBook;
    hash_ = scenario::bookHash(kSmallBook);
  }
  void writeImage(const std::string& bytes) { std::ofstream(image_, std::ios::binary) << bytes; }
  // A book unlike the JSON's, so that a test sees which of the two was read.
  std::string imageOfAnotherBook(std::uint64_t hash) {
    // The hash is passed apart from the book, so the image can claim to come from the JSON while
    // holding something else.
    return scenario::writeBookImage(
        *scenario::parseBook(R"({"sheets": [{"name": "image", "list": [{"MainText": "絵"}]}]})", "x"), hash);
  }
  std::shared_ptr<const Entity_Sheet> load() { return scenario::loadBookPreferringImage(json_, log_); }

  // Must stay above json_ and image_: members are initialised in the order of declaration, and
  // both paths are built from this one.
  testing_support::TempDir dir_;
  std::filesystem::path json_ = dir_.path() / "book1.json";
  std::filesystem::path image_ = dir_.path() / "book1.image";
  std::uint64_t hash_ = 0;
  platform::headless::RecordingLog log_;
};

TEST_F(BookImageAtStart, TakesAnImageMadeFromItsJsonAndSaysNothing) {
  writeImage(imageOfAnotherBook(hash_));
  const auto book = load();
  ASSERT_NE(sheetOf(book, 0), nullptr);
  EXPECT_EQ(book->sheets[0].name, "image");
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(BookImageAtStart, WithoutAnImageReadsTheJsonAndSaysNothing) {
  const auto book = load();
  ASSERT_NE(sheetOf(book, 0), nullptr);
  EXPECT_EQ(book->sheets[0].name, "序章");
  EXPECT_TRUE(log_.lines().empty());
}

struct RefusedAtStart {
  const char* name;
  std::function<std::string(std::string)> spoil;  // of an image that would have been taken
  const char* said;
};

// Adds the parameter to the existing fixture through WithParamInterface, so the plain TEST_F cases
// can go on using that fixture without one.
class ImageRefusedAtStart : public BookImageAtStart, public testing::WithParamInterface<RefusedAtStart> {};

TEST_P(ImageRefusedAtStart, ReadsTheJsonAndTheLogSaysWhy) {
  writeImage(GetParam().spoil(imageOfAnotherBook(hash_)));
  const auto book = load();
  ASSERT_NE(sheetOf(book, 0), nullptr);
  EXPECT_EQ(book->sheets[0].name, "序章");
  // Exactly one line, which also guards the index below. It has to name the image passed over, the
  // reason and the JSON read instead.
  ASSERT_EQ(log_.lines().size(), 1u);
  const std::string& line = log_.lines()[0];
  EXPECT_NE(line.find(image_.string()), std::string::npos) << line;
  EXPECT_NE(line.find(GetParam().said), std::string::npos) << line;
  EXPECT_NE(line.find("reading " + json_.string()), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageRefusedAtStart,
    testing::Values(
        RefusedAtStart{"Damaged", [](std::string i) { return i.replace(40, 1, "\x01"); }, "damaged"},
        RefusedAtStart{"CutShort", [](std::string i) { return i.substr(0, i.size() / 2); }, "cut short"},
        RefusedAtStart{"MadeFromAnotherJson",
                       [](std::string i) {
                         // Byte 12 is the first of the hash, after 8 of name and 4 of version.
                         // Flipping a bit always changes it, and resealing leaves the hash as the
                         // sole mismatch.
                         i[12] ^= 1;  // a bit of the hash
                         resealed(i);
                         return i;
                       },
                       "made from another book1.json"}),
    [](const testing::TestParamInfo<RefusedAtStart>& info) { return std::string(info.param.name); });

TEST_F(BookImageAtStart, AFolderInTheImagesPlaceIsPassedOverToo) {
  // Something exists at the image's path but cannot be read as a file. Unlike a missing image,
  // this is logged.
  std::filesystem::create_directory(image_);
  const auto book = load();
  ASSERT_NE(sheetOf(book, 0), nullptr);
  EXPECT_EQ(book->sheets[0].name, "序章");
  EXPECT_EQ(log_.lines().size(), 1u);
}

}  // namespace
