// The gallery: which pictures each page shows for what the player has reached, its paging and its way
// back to the title.
#include "extras/gallary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "support/story_session.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing_support::FixtureBook;
using testing_support::StorySession;

// One value to put in the progress store before the scene loads. The key is a borrowed pointer,
// here to string literals.
struct Stored {
  const char* key;
  platform::StoredValue value;
};

// Progress and page are set before the first frame, because that frame loads the scene, which
// picks its cards from them. Page 0 stands for a fresh entry and is turned into page 1.
std::unique_ptr<StorySession> gallery(int page, const std::vector<Stored>& progress = {}) {
  auto story = std::make_unique<StorySession>(FixtureBook(1), "Gallary");
  auto& store = story->engine().store();
  // The key is captured by a copy under its own name, since a structured binding cannot be
  // captured directly before C++20.
  for (const auto& [key, value] : progress)
    std::visit(
        [&, key = key](auto v) {
          // The type is tested at compile time because a bool would convert silently to int and be
          // stored as a number instead of a flag.
          if constexpr (std::is_same_v<decltype(v), bool>)
            store.setBool(key, v);
          else
            store.setInt(key, v);
        },
        value);
  story->state().Gallary.PageInt = page;
  story->frames(1);
  return story;
}

// Loads the scene again in the same session, so the stored progress carries over from page to
// page.
void showPage(StorySession& story, int page) {
  story.state().Gallary.PageInt = page;
  story.engine().loadScene("Gallary");
  story.frames(1);
}

// The two digits that end a card's object name, such as "42" for page 4, place 2. This stays
// unambiguous while both numbers have one digit.
std::string place(int page, int q) {
  return std::to_string(page) + std::to_string(q);
}

// The places of `page` whose picture is shown; every place shows exactly one of its two cards.
std::vector<int> unlocked(StorySession& story, int page) {
  // Collects the open places as numbers in rising order, page 4, place 2 as 42. A place showing
  // both cards or neither fails here, so each caller also checks that pairing.
  std::vector<int> open;
  for (int q = 1; q <= extras::Gallary::kSlotsPerPage; ++q) {
    bool picture = story.on("Open" + place(page, q));
    EXPECT_NE(picture, story.on("Close" + place(page, q))) << place(page, q);
    if (picture) open.push_back(page * 10 + q);
  }
  return open;
}

TEST(Gallary, TheSceneHoldsBothCardsOfEveryPlace) {
  // The lookup also finds inactive objects, so one loaded page is enough to check the cards of all
  // the others.
  auto story = gallery(1);
  for (int page = 1; page <= extras::Gallary::kPages; ++page)
    for (int q = 1; q <= extras::Gallary::kSlotsPerPage; ++q)
      for (const char* card : {"Open", "Close"})
        EXPECT_NE(story->engine().scene()->findAny(card + place(page, q)), nullptr) << card << place(page, q);
}

TEST(Gallary, AFreshInstallationShowsEveryPlaceLockedAndOnlyThePageShown) {
  auto story = gallery(1);
  for (int page = 1; page <= extras::Gallary::kPages; ++page) {
    showPage(*story, page);
    EXPECT_THAT(unlocked(*story, page), IsEmpty()) << "page " << page;
    // The test on the page sits in the inner loop's condition, so the page on show skips that loop
    // at once and every other page runs through its places.
    for (int other = 1; other <= extras::Gallary::kPages; ++other)
      for (int q = 1; other != page && q <= extras::Gallary::kSlotsPerPage; ++q)
        EXPECT_FALSE(story->on("Open" + place(other, q)) || story->on("Close" + place(other, q)))
            << "page " << page << " shows " << place(other, q);
  }
}

// What is stored, which page is opened, and the places expected open there, written as page and
// place digits.
struct UnlockCase {
  std::vector<Stored> progress;
  int page;
  std::vector<int> open;
};

class GallaryUnlocks : public testing::TestWithParam<UnlockCase> {};

TEST_P(GallaryUnlocks, APictureShowsOnceItsConditionHolds) {
  const UnlockCase& c = GetParam();
  auto story = gallery(c.page, c.progress);
  EXPECT_THAT(unlocked(*story, c.page), ElementsAreArray(c.open));
}

// Neighbouring values pin the thresholds: MTRDay 3 opens 11, 4 adds 12, and 5 adds 13 and 14
// together with 21 on the next page. The pair of MTRDay 4 and 5 on page 2 shows that 21 is not
// open a day early.
INSTANTIATE_TEST_SUITE_P(
    Cases, GallaryUnlocks,
    testing::Values(UnlockCase{{{"MTRDay", 3}}, 1, {11}}, UnlockCase{{{"MTRDay", 4}}, 1, {11, 12}},
                    UnlockCase{{{"MTRDay", 5}}, 1, {11, 12, 13, 14}}, UnlockCase{{{"MTRDay", 4}}, 2, {}},
                    UnlockCase{{{"MTRDay", 5}}, 2, {21}}, UnlockCase{{{"MEKDay", 2}}, 5, {53}},
                    UnlockCase{{{"NNNDay", 2}}, 6, {64}},
                    UnlockCase{{{"MHMDay", 4}, {"MHMDayT", true}}, 4, {42}},
                    UnlockCase{{{"GRDDayF", true}}, 8, {84}}),
    [](const auto& info) {
      // Builds names like "MTRDay3_Page1". Test names must be unique within the suite, so the
      // number and the page are part of them; a true flag adds nothing beyond its key.
      std::string name;
      for (const Stored& stored : info.param.progress) {
        name += stored.key;
        if (const int* number = std::get_if<int>(&stored.value)) name += std::to_string(*number);
        if (const bool* flag = std::get_if<bool>(&stored.value); flag && !*flag) name += "False";
        name += "_";
      }
      return name + "Page" + std::to_string(info.param.page);
    });

TEST(Gallary, TheTrueEndingOfAYMAloneShowsOnlyItsTwoPictures) {
  // A single flag is stored, and every page is walked in order, so a picture opened by mistake
  // anywhere would show up in the list.
  auto story = gallery(1, {{"AYMDayT", true}});
  std::vector<int> open;
  for (int page = 1; page <= extras::Gallary::kPages; ++page) {
    showPage(*story, page);
    for (int slot : unlocked(*story, page)) open.push_back(slot);
  }
  EXPECT_THAT(open, ElementsAre(44, 51));
}

TEST(Gallary, TheNextPageControlIsHiddenOnlyOnTheLastPage) {
  // Pages 7 and 8 are the two sides of the limit.
  auto story = gallery(7);
  EXPECT_TRUE(story->on("NEXT"));
  showPage(*story, 8);
  EXPECT_FALSE(story->on("NEXT"));
}

TEST(Gallary, OnlyAFreshEntryFadesIn) {
  // Entering with page 0 is what marks a fresh visit: it shows the fade and sets the page to 1.
  // Paging loads the scene with a page already set, so no fade follows.
  auto story = gallery(0);
  EXPECT_TRUE(story->on("StartFade"));
  EXPECT_EQ(story->state().Gallary.PageInt, 1);
  story->press("BTN.GallayPlus");
  story->frames(1);
  EXPECT_EQ(story->state().Gallary.PageInt, 2);
  EXPECT_FALSE(story->on("StartFade"));
}

TEST(Gallary, BackFromTheFirstPageFadesToTheTitleAndTheNextVisitStartsAfresh) {
  auto story = gallery(0);
  story->press("BTN.GallayMinus");
  // Five quarter frames leave the fade running in the gallery; the sixth brings the title.
  story->quarterFrames(5);
  EXPECT_EQ(story->engine().sceneName(), "Gallary");
  EXPECT_TRUE(story->on("EndFade"));
  story->quarterFrames(1);
  EXPECT_EQ(story->engine().sceneName(), "Title");
  EXPECT_FALSE(story->state().Title.EndF);

  // Returning through the title must look like a first visit: page 1 with the fade, since going
  // back from page 1 forgot the page.
  story->press("BTN.GallayScene");
  story->quarterFrames(6);
  ASSERT_EQ(story->engine().sceneName(), "Gallary");
  EXPECT_EQ(story->state().Gallary.PageInt, 1);
  EXPECT_TRUE(story->on("StartFade"));
  EXPECT_TRUE(story->on("Close11"));
}

TEST(Gallary, TheBackButtonKeepsThePageForTheNextVisit) {
  auto story = gallery(3);
  // Unlike going back by the minus button, this leaves PageInt at 3, and a page already set also
  // means the next visit has no opening fade.
  story->press("BTN.EndScene");
  story->quarterFrames(6);
  ASSERT_EQ(story->engine().sceneName(), "Title");
  story->press("BTN.GallayScene");
  story->quarterFrames(6);
  ASSERT_EQ(story->engine().sceneName(), "Gallary");
  EXPECT_EQ(story->state().Gallary.PageInt, 3);
  EXPECT_FALSE(story->on("StartFade"));
  EXPECT_TRUE(story->on("Close31"));
}

}  // namespace
