// Which objects the book shows have files, and which files no object uses.
#include "book/asset_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "book/minimal_book.h"
#include "scenario/tables/background_table.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

TEST(AssetList, TellsShownObjectsWithoutAFileAndFilesNoObjectUses) {
  testing_support::TempDir dir;
  const std::string background(scenario::kBackgrounds[0].name);
  const std::string backgroundObject(scenario::kBackgrounds[0].object);
  auto book = book_testing::minimalBook();
  book.sheets[1].list[0].Haikei1 = background;
  book.sheets[1].list[0].BGM = 3;
  book.sheets[1].list[0].SE = 2;
  testing_support::writeFile(dir.path() / (backgroundObject + ".png"), "png");
  testing_support::writeFile(dir.path() / "BGM03.ogg", "ogg");
  testing_support::writeFile(dir.path() / "BGM3.ogg", "a misspelt name");

  const book::AssetList list = book::assetList(book, dir.path());
  EXPECT_EQ(list.kinds[0].kind, "pictures");
  EXPECT_THAT(list.kinds[0].objects, ElementsAre(backgroundObject));
  EXPECT_THAT(list.kinds[0].missing, ElementsAre());
  EXPECT_THAT(list.kinds[1].objects, ElementsAre("BGM03"));
  EXPECT_THAT(list.kinds[1].missing, ElementsAre());
  EXPECT_THAT(list.kinds[2].missing, ElementsAre("SE02"));
  EXPECT_THAT(list.kinds[4].missing, Contains("MTROP"));
  EXPECT_THAT(list.kinds[4].missing, Not(Contains("BGM")));
  ASSERT_EQ(list.unused.size(), 1u);
  EXPECT_EQ(list.unused[0].file, "BGM3.ogg");
  EXPECT_EQ(list.unused[0].near, "BGM03.ogg");
}

// File names come from the system and are printed to a terminal: an escape sequence or a line break in
// one must reach it as text, on the name's own line.
TEST(AssetList, PrintsFileNamesEscaped) {
  struct Case {
    std::string file;
    std::string printed;
  };
  testing_support::TempDir dir;
  const std::vector<Case> cases = {{"clear\x1b[2Jscreen.png", "clear\\x1b[2Jscreen.png"},
                                   {"two\nlines.png", "two\\nlines.png"},
                                   {"back\rspace.ogg", "back\\rspace.ogg"},
                                   {"bad\xff.png", "bad\\xff.png"},
                                   {"夏祭り.png", "夏祭り.png"}};
  for (const Case& c : cases) testing_support::writeFile(dir.path() / c.file, "x");
  const auto book = book_testing::minimalBook();
  const std::string text = book::assetListText(book::assetList(book, dir.path()), book, dir.path());
  for (const Case& c : cases)
    EXPECT_THAT(text, HasSubstr("\n  " + c.printed + ": no object uses it")) << text;
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.find('\xff'), std::string::npos);
}

// A link that leads round to itself cannot be told a file or a folder: it is named and skipped, and the
// files beside it are listed still.
TEST(AssetList, NamesAndSkipsALoopOfLinks) {
  testing_support::TempDir dir;
  std::filesystem::create_symlink("loop.png", dir.path() / "loop.png");
  std::filesystem::create_symlink("b.png", dir.path() / "a.png");
  std::filesystem::create_symlink("a.png", dir.path() / "b.png");
  testing_support::writeFile(dir.path() / "BGM3.ogg", "a misspelt name");
  const auto book = book_testing::minimalBook();

  const book::AssetList list = book::assetList(book, dir.path());
  ASSERT_EQ(list.unused.size(), 1u);
  EXPECT_EQ(list.unused[0].file, "BGM3.ogg");
  ASSERT_EQ(list.unreadable.size(), 3u);
  EXPECT_EQ(list.unreadable[0].name, "a.png");
  EXPECT_EQ(list.unreadable[2].name, "loop.png");
  const std::string text = book::assetListText(list, book, dir.path());
  EXPECT_THAT(text, HasSubstr("\n  loop.png: cannot be read (")) << text;
  EXPECT_THAT(text, HasSubstr("); skipped\n")) << text;
}

}  // namespace
