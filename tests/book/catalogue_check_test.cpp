// The English catalogue against the template of the program's texts: every text has its English, and a
// text without it is named with where it is written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "book/catalogue_check.h"

namespace {

using testing::ElementsAre;

// The test translators run: it fails naming each text of the sources or scene files that po/en.po has
// no English for (new, or changed since it was translated and so fuzzy).
TEST(ShippedCatalogue, HasEnglishForEveryTextOfTheProgram) {
  EXPECT_THAT(book::missingCatalogueEntries(platform::Language::English), testing::IsEmpty());
}

TEST(ShippedCatalogue, ItsTemplateHoldsTheCodesTextsAndTheSceneFilesAlike) {
  const auto entries = platform::catalogueTemplate();
  auto where = [&](std::string_view text) -> std::string {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.text == text; });
    return it == entries.end() ? "" : std::string(it->where);
  };
  EXPECT_THAT(where("言語"), testing::HasSubstr("src/reading/preferences_panel.cpp"));
  EXPECT_THAT(where("履歴"), testing::HasSubstr("src/reading/quick_menu_buttons.h"));
  EXPECT_THAT(where("まつり　一日目"), testing::HasSubstr("content/scenes/Title.json"));
  EXPECT_THAT(where("クリアパスワード"), testing::HasSubstr("content/scenes/shared/password_panel.json"));
  // The book tool's messages are a domain of their own; the share text is copied as it stands.
  EXPECT_EQ(where("ゲーム「ヤミツバキ シズミバナ」"), "");
}

TEST(CatalogueCheck, NamesEachTextWithoutATranslationAndWhereItIsWritten) {
  const platform::Catalogue catalogue = platform::Catalogue::load(YAMI_TINY_MO);
  const platform::CatalogueEntry entries[] = {
      {"設定", "src/reading/preferences_panel.cpp"},
      {"とじる", "src/reading/history_panel.cpp"},
      {"もどる", "content/scenes/Gallary.json"},
      {"二行\n目", "content/scenes/shared/staff_panel.json"},
  };
  EXPECT_THAT(book::missingCatalogueEntries(catalogue, entries, "po/en.po", "English"),
              ElementsAre("po/en.po: no English for \"とじる\" (src/reading/history_panel.cpp)",
                          "po/en.po: no English for \"もどる\" (content/scenes/Gallary.json)",
                          "po/en.po: no English for \"二行\\n目\" (content/scenes/shared/staff_panel.json)"));
}

}  // namespace
