// The bundled story, played as a person plays it: from the opening to the title, every chapter of
// every heroine to its save, the endings and their password pieces, the hidden route, the extras.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/line_breaking_text.h"
#include "platform/utf.h"
#include "playthrough/reader.h"

namespace {

using playthrough::Reader;

// The code is the common part of the button names and store keys, and the route is the value
// RootInt holds while her story is read.
struct Heroine {
  const char* code;
  int route;
};

constexpr Heroine kHeroines[] = {{"MTR", 1}, {"MHM", 2}, {"MEK", 3}, {"AYM", 4}, {"NNN", 5}};

// For MTR the key is "MTRDay". It stores the day to be played next, read as 1 when absent, and
// reaches 5 once the fourth day is done.
std::string dayKey(const Heroine& h) {
  return std::string(h.code) + "Day";
}

// Reads until the story has shown a page of `route` and come back to the title.
bool readRouteToTitle(Reader& reader, int route, const std::function<void()>& watch = {}) {
  // Latched, because the route's pages and the title are seen at different moments; without it a
  // reader that starts on the title would stop at once.
  bool entered = false;
  return reader.readUntil([&] {
    // The watcher runs before the end test, so it also sees the state in which the reading stops.
    if (watch) watch();
    entered = entered || (reader.scene().rfind("Main", 0) == 0 && reader.state().Main.RootInt == route);
    return entered && reader.scene() == "Title";
  });
}

TEST(Playthrough, TheOpeningMovieLeadsToTheTitle) {
  Reader reader("Opening");
  ASSERT_TRUE(reader.readUntilScene("Title", 1000));
  reader.frames(1);
  EXPECT_EQ(reader.session().services().notifications.size(), 1u);
  EXPECT_TRUE(reader.on("Title1"));
}

class HeroinePlaythrough : public testing::TestWithParam<Heroine> {};

TEST_P(HeroinePlaythrough, TheFirstDayRunsThroughThePrologueAndItsFlowerIntoTheRoute) {
  const Heroine& h = GetParam();
  Reader reader;
  reader.run(std::string("press BTN.") + h.code + "1Day");
  // Each landmark is latched when seen, since none of them lasts until the title. Their order is
  // not checked, only that all were passed.
  bool prologue = false, flower = false, opening = false, route = false;
  ASSERT_TRUE(reader.readUntil([&] {
    prologue = prologue || (reader.scene() == "MainElse" && reader.state().Main.RootInt == 0);
    flower = flower || reader.on("SentakuP");
    opening = opening || reader.scene() == "MovieR";
    route = route || reader.state().Main.RootInt == h.route;
    return route && reader.scene() == "Title";
  })) << h.code
      << " stopped at " << reader.scene() << " row " << reader.state().Main.I;
  EXPECT_TRUE(prologue && flower && opening);
  EXPECT_EQ(reader.store().getInt(dayKey(h), 1), 2);
  reader.frames(1);
  EXPECT_TRUE(reader.on(std::string(h.code) + "Day2"));
}

TEST_P(HeroinePlaythrough, EachLaterDayEndsWithItsSaveUnlockingTheNext) {
  const Heroine& h = GetParam();
  for (int day = 2; day <= 4; ++day) {
    Reader reader;
    // Progress is saved before the title is loaded, so the title is entered with that day already
    // in the store. Each day has its own Reader, so a failure in one does not carry into the next.
    reader.store().setInt(dayKey(h), day);
    reader.store().save();
    reader.trueRoute = false;
    reader.run("load Title");
    reader.frames(1);
    reader.run(std::string("press BTN.") + h.code + std::to_string(day) + "Day");
    ASSERT_TRUE(readRouteToTitle(reader, h.route))
        << h.code << " day " << day << " stopped at " << reader.scene() << " row " << reader.state().Main.I;
    EXPECT_EQ(reader.store().getInt(dayKey(h), 1), day + 1) << h.code << " day " << day;
  }
}

// Plays the true fourth day to its end; returns the closing message shown on the way.
std::string playTrueDay(Reader& reader, const Heroine& h) {
  // Day 5 together with the DayT flag is the state in which the true day's button is pressed; the
  // bad day is started from day 5 without setting the flag.
  reader.store().setInt(dayKey(h), 5);
  reader.store().setBool(std::string(h.code) + "DayT", true);
  reader.store().save();
  reader.run("load Title");
  reader.frames(1);
  reader.run(std::string("press BTN.") + h.code + "4trueDay");
  std::string closing;
  // The closing message is gone by the time the title returns, so it is caught on the way. The
  // same object is read whenever it is on, and only text with the expected beginning is kept; if
  // none appears, the result stays empty and the caller has to check for that.
  bool ok = readRouteToTitle(reader, h.route, [&] {
    if (reader.on("CenterWTextObj")) {
      auto* text =
          reader.engine().scene()->findAny("CenterWTextObj")->getComponent<platform::LineBreakingText>();
      std::string shown = platform::utf16ToUtf8(text->source());
      if (shown.rfind("THANK YOU FOR PLAYING!!", 0) == 0) closing = shown;
    }
  });
  // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded and
  // the message is still returned.
  EXPECT_TRUE(ok) << h.code << " true day stopped at " << reader.scene() << " row " << reader.state().Main.I;
  return closing;
}

TEST_P(HeroinePlaythrough, TheBadFourthDayEndsAtTheTitle) {
  const Heroine& h = GetParam();
  Reader reader;
  reader.store().setInt(dayKey(h), 5);
  reader.store().save();
  reader.run("load Title");
  reader.frames(1);
  reader.run(std::string("press BTN.") + h.code + "4BadDay");
  EXPECT_TRUE(readRouteToTitle(reader, h.route))
      << h.code << " bad day stopped at row " << reader.state().Main.I;
}

// Starts from an unfinished fourth day and leaves trueRoute at the Reader's default, unlike the
// test of the later days. The ending movie must be seen on the way, and both the true day and the
// flower must be stored afterwards.
TEST_P(HeroinePlaythrough, TheFourthDaysImportantChoiceLeadsToTheTrueEndingWithItsFlower) {
  const Heroine& h = GetParam();
  Reader reader;
  reader.store().setInt(dayKey(h), 4);
  reader.store().save();
  reader.run("load Title");
  reader.frames(1);
  reader.run(std::string("press BTN.") + h.code + "4Day");
  bool ending = false;
  ASSERT_TRUE(readRouteToTitle(reader, h.route, [&] { ending = ending || reader.scene() == "MovieR"; }))
      << h.code << " stopped at row " << reader.state().Main.I;
  EXPECT_TRUE(ending);
  EXPECT_TRUE(reader.store().getBool(std::string(h.code) + "DayT", false));
  EXPECT_TRUE(reader.store().getBool(std::string(h.code) + "HanaF", false));
  reader.frames(3);
  EXPECT_EQ(reader.session().services().recordedReview().requests, 1);
}

// No progress is stored first: the chapter is reached from a new Reader through the flower screen
// alone.
TEST_P(HeroinePlaythrough, TheExtraChapterStartsFromTheFlowerScreen) {
  const Heroine& h = GetParam();
  Reader reader;
  reader.run("press BTN.HanaScene");
  ASSERT_TRUE(reader.readUntilScene("Hana", 100));
  reader.frames(1);
  reader.run(std::string("press BTN.Ex") + h.code);
  ASSERT_TRUE(readRouteToTitle(reader, h.route))
      << h.code << " extra chapter stopped at row " << reader.state().Main.I;
}

// The code becomes the end of the test's name, as in TheBadFourthDayEndsAtTheTitle/MTR, so codes
// must be unique and hold only characters that gtest accepts.
INSTANTIATE_TEST_SUITE_P(EveryHeroine, HeroinePlaythrough, testing::ValuesIn(kHeroines),
                         [](const auto& info) { return std::string(info.param.code); });

TEST(Playthrough, TheEndingsPiecesSpellThePasswordThatOpensTheHiddenRoute) {
  // Keyed by the number printed with each piece, so that joining them follows the map's order and
  // not the order of kHeroines.
  std::map<int, std::string> pieces;
  for (const Heroine& h : kHeroines) {
    Reader reader;
    std::string closing = playTrueDay(reader, h);
    ASSERT_FALSE(closing.empty()) << h.code << " shows no closing message";
    auto number = closing.find("クリアパスワード");
    ASSERT_NE(number, std::string::npos);
    // Positions are UTF-8 byte offsets, and the digit must follow the label directly. A remainder
    // of "3『の』" would give piece 3, with the brackets at 1 and 7; the opening one takes 3 bytes,
    // so the text is the 3 bytes from offset 4.
    std::string rest = closing.substr(number + std::string("クリアパスワード").size());
    int piece = rest[0] - '0';
    auto open = rest.find("『"), close = rest.find("』");
    pieces[piece] = rest.substr(open + std::string("『").size(), close - open - std::string("『").size());
  }
  std::string password;
  for (const auto& [n, piece] : pieces) password += piece;
  EXPECT_EQ(password, "はるのゆめ");

  Reader reader;
  // The password is built from what the endings showed, so this also proves that the pieces work
  // when typed in. The button must then lead to route 8, outside the heroines' 1 to 5 and the
  // extra routes 6 and 7.
  reader.run("type AikotobaInput " + password);
  reader.run("press BTN.GRDScene");
  reader.frames(1);
  EXPECT_EQ(reader.scene(), "MainElse");
  EXPECT_EQ(reader.state().Main.RootInt, 8);
  ASSERT_TRUE(reader.readUntilScene("Title")) << "the hidden route stopped at row " << reader.state().Main.I;
  EXPECT_TRUE(reader.store().getBool("GRDDayF", false));
  reader.frames(1);
  // Finishing the hidden route changes the title: a different title object and music object are on
  // than after an ordinary start.
  EXPECT_TRUE(reader.on("Title2"));
  EXPECT_TRUE(reader.on("BGM2"));
}

TEST(Playthrough, TheExtraRoutesOfTheFlowerScreenEndAtTheTitle) {
  for (const char* entry : {"TEA", "YKM"}) {
    Reader reader;
    reader.run("press BTN.HanaScene");
    ASSERT_TRUE(reader.readUntilScene("Hana", 100));
    reader.frames(1);
    reader.run(std::string("press BTN.Ex") + entry);
    // TEA is read as route 6 and YKM as route 7; the title counts as the end only after a page of
    // that route was seen.
    ASSERT_TRUE(readRouteToTitle(reader, std::string(entry) == "TEA" ? 6 : 7))
        << entry << " stopped at row " << reader.state().Main.I;
  }
}

TEST(Playthrough, TheGalleryShowsWhatTheEndingsUnlocked) {
  Reader reader;
  // Writes one heroine's finished state straight into the store instead of playing her route. Her
  // four pictures are expected on the first page, and four more after switching with GallayPlus.
  reader.store().setInt("MTRDay", 5);
  reader.store().setBool("MTRDayT", true);
  reader.store().save();
  reader.run("load Title");
  reader.frames(1);
  reader.run("press BTN.GallayScene");
  ASSERT_TRUE(reader.readUntilScene("Gallary", 100));
  reader.frames(1);
  for (const char* open : {"Open11", "Open12", "Open13", "Open14"}) EXPECT_TRUE(reader.on(open)) << open;
  reader.run("press BTN.GallayPlus");
  reader.frames(1);
  for (const char* open : {"Open21", "Open22", "Open23", "Open24"}) EXPECT_TRUE(reader.on(open)) << open;
}

}  // namespace
