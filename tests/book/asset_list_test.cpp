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

}  // namespace
