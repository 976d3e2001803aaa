// The reader of a compiled catalogue, on one msgfmt made from tests/platform/catalogue/tiny.po, and on
// damaged copies of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/catalogue.h"
#include "platform/content_error.h"
#include "support/temp_dir.h"

namespace {

using platform::Catalogue;

std::string tinyBytes() {
  std::ifstream in(YAMI_TINY_MO, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Catalogue, TranslatesTheEntriesMsgfmtKeptAndLeavesAnyOtherTextAsItIs) {
  const Catalogue catalogue = Catalogue::load(YAMI_TINY_MO);
  EXPECT_EQ(catalogue.translate(u"設定"), u"Config");
  EXPECT_EQ(catalogue.translate(u"一日目"), u"Day 1");
  EXPECT_EQ(catalogue.translate(u"%s 秒"), u"%s s");
  // The untranslated and the fuzzy entry are not in it; the header is no entry either.
  EXPECT_EQ(catalogue.translate(u"とじる"), u"とじる");
  EXPECT_EQ(catalogue.translate(u"もどる"), u"もどる");
  EXPECT_EQ(catalogue.translate(u""), u"");
  EXPECT_EQ(catalogue.size(), 3u);
}

struct Damage {
  std::string name;
  std::function<void(std::string&)> apply;
  std::string why;
};

// Offsets of a .mo file: the magic number at 0, the count at 8, the original table's offset at 12.
void put(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

const Damage kDamages[] = {
    {"Empty", [](std::string& b) { b.clear(); }, "too short to be a catalogue"},
    {"CutInTheHeader", [](std::string& b) { b.resize(20); }, "too short to be a catalogue"},
    {"NotAMoFile", [](std::string& b) { b.replace(0, 4, "PK\3\4"); }, "bad magic number"},
    {"CutInTheTexts", [](std::string& b) { b.resize(b.size() - 12); }, "lies past the end"},
    // Read on into the tables that follow, it meets what is not a text somewhere: any reason will do.
    {"CountPastTheTable", [](std::string& b) { put(b, 8, 0x10000000); }, ""},
    {"TableFarPastTheEnd", [](std::string& b) { put(b, 12, 0xfffffff0); }, "lies past the end"},
    {"UnknownRevision", [](std::string& b) { put(b, 4, 0x00070000); }, "revision 7 is not known"},
};

class DamagedCatalogue : public testing::TestWithParam<Damage> {};

TEST_P(DamagedCatalogue, IsRefusedWithTheFileNamed) {
  testing_support::TempDir dir;
  std::string bytes = tinyBytes();
  ASSERT_GT(bytes.size(), 28u);
  GetParam().apply(bytes);
  const auto file = dir.path() / "en.mo";
  std::ofstream(file, std::ios::binary) << bytes;
  try {
    Catalogue::load(file);
    ADD_FAILURE() << "a damaged catalogue was read";
  } catch (const platform::ContentError& e) {
    EXPECT_THAT(e.what(), testing::StartsWith(file.string() + ": "));
    if (!GetParam().why.empty()) {
      EXPECT_THAT(e.what(), testing::HasSubstr(GetParam().why));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedCatalogue, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(Catalogue, AMissingFileIsRefusedWithItsName) {
  testing_support::TempDir dir;
  EXPECT_THROW(Catalogue::load(dir.path() / "none.mo"), platform::ContentError);
}

}  // namespace
