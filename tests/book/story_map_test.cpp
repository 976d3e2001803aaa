// The story map of a small book: its nodes, and where each of them goes.
#include "book/story_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "book/minimal_book.h"

namespace {

using testing::HasSubstr;

const book::MapNode& nodeAt(const book::StoryMap& map, int sheet, int row) {
  for (const book::MapNode& node : map.nodes)
    if (node.sheet == sheet && node.first <= row && row <= node.last) return node;
  throw std::runtime_error("no node holds row " + std::to_string(row));
}

TEST(StoryMap, ANodeRunsUntilTheStoryTurnsAndEachTurnIsAnEdge) {
  auto book = book_testing::minimalBook();
  auto& mtr = book.sheets[1].list;
  // MTR: 0 page, 1 back to the title; make 2..6 a run with a two-way choice at 4.
  mtr[1].Else.clear();
  mtr[2] = book_testing::page("二");
  mtr[3] = book_testing::page("三");
  mtr[4] = book_testing::page("選択肢");
  mtr[4].Sentaku1 = "黙れブタ";            // one row on
  mtr[4].Sentaku2 = "お前のことじゃない";  // two rows on
  mtr[5] = book_testing::command("Title");
  mtr[6] = book_testing::command("Title");
  book.sheets[1].list[3].Haikei1 = "nothing-like-this";  // a problem for check to find
  const book::CheckReport report = book::checkBook(book);
  const book::StoryMap map = book::storyMap(book, report);

  const book::MapNode& run = nodeAt(map, 1, 0);
  EXPECT_EQ(run.first, 0);
  EXPECT_EQ(run.last, 4);
  EXPECT_TRUE(run.start);
  ASSERT_EQ(run.exits.size(), 2u);
  EXPECT_EQ(run.exits[0].kind, book::ExitKind::Choice);
  EXPECT_EQ(run.exits[0].label, "黙れブタ");
  EXPECT_EQ(run.exits[0].toRow, 5);
  EXPECT_EQ(run.exits[1].label, "お前のことじゃない");
  EXPECT_EQ(run.exits[1].toRow, 6);
  for (const book::MapExit& exit : run.exits)
    EXPECT_EQ(&map.nodes[static_cast<std::size_t>(exit.toNode)], &nodeAt(map, 1, exit.toRow));
  ASSERT_EQ(run.problems.size(), 1u);
  EXPECT_THAT(run.problems[0], HasSubstr("1 (MTR):3: Haikei1:"));

  const book::MapNode& back = nodeAt(map, 1, 5);
  EXPECT_EQ(back.first, 5);
  EXPECT_EQ(back.last, 5);
  ASSERT_EQ(back.exits.size(), 1u);
  EXPECT_EQ(back.exits[0].kind, book::ExitKind::Leaves);
  EXPECT_EQ(back.exits[0].toNode, -1);

  // The prologue's flower panel branches once for each heroine.
  const book::MapNode& flower = nodeAt(map, 0, 1);
  EXPECT_EQ(flower.last, 1);
  std::vector<int> lands;
  for (const book::MapExit& exit : flower.exits)
    if (exit.kind == book::ExitKind::Choice) lands.push_back(exit.toRow);
  EXPECT_THAT(lands, testing::UnorderedElementsAre(2, 7, 13, 18, 23));

  const std::string html = book::storyMapHtml(book, map, report, "map");
  EXPECT_THAT(html, HasSubstr("data-route=\"MTR\""));
  EXPECT_THAT(html, HasSubstr("class=\"node start problem\""));
  EXPECT_THAT(html, testing::Not(HasSubstr("http")));
}

// A node tells the music its rows start and end and the voices they play; a choice whose options land
// on one row is marked (and warned of by check); each row the panel shows names its file and
// spreadsheet row; and the drawing is as wide as what it draws.
TEST(StoryMap, ANodeShowsItsMusicItsVoicesAndAChoiceThatDoesNotBranch) {
  auto book = book_testing::minimalBook();
  auto& mtr = book.sheets[1].list;
  mtr[1].Else.clear();
  mtr[1].BGM = 11;
  mtr[2] = book_testing::page("二");
  mtr[2].Voice = 101;
  mtr[3] = book_testing::page("三");
  mtr[3].Voice = 102;
  mtr[3].BFade = "E";
  mtr[4] = book_testing::page("選択肢");
  mtr[4].Sentaku1 = "はい";  // labels the route does not branch on: both options one row on
  mtr[4].Sentaku2 = "いいえ";
  mtr[5] = book_testing::command("Title");
  const book::CheckReport report = book::checkBook(book);
  const book::StoryMap map = book::storyMap(book, report);
  const book::MapNode& run = nodeAt(map, 1, 0);
  EXPECT_THAT(run.musicStarts, testing::ElementsAre(11));
  EXPECT_THAT(run.musicEnds, testing::ElementsAre("fades out"));
  EXPECT_EQ(run.voices, 2);
  EXPECT_EQ(run.optionsMeetAt, 5);
  EXPECT_EQ(nodeAt(map, 0, 0).optionsMeetAt, -1);  // the flower panel branches

  const std::string html = book::storyMapHtml(book, map, report, "map");
  for (const char* shown :
       {"♪ BGM 11 · ♪ fades out · 2 voi", "class=\"node start problem meets\"",
        "⇒ both options go on at row 5", "\"file\":\"book/1_MTR.csv\"", "sheet.file + ':' + (r + 2)"})
    EXPECT_NE(html.find(shown), std::string::npos) << shown;
}

// The last column's labels fit in the drawing: its width follows the longest of them.
TEST(StoryMap, TheDrawingIsAsWideAsItsLastColumnsLabels) {
  auto book = book_testing::minimalBook();
  const book::CheckReport report = book::checkBook(book);
  book::StoryMap map = book::storyMap(book, report);
  std::string label;
  for (int i = 0; i < 30; ++i) label += "長";
  map.nodes.back().exits = {{book::ExitKind::Leaves, -1, -1, label}};
  const std::string html = book::storyMapHtml(book, map, report, "map");
  auto number = [&](const std::string& before) {
    const std::size_t at = html.find(before) + before.size();
    return std::stoi(html.substr(at, html.find('"', at) - at));
  };
  // 30 letters of 11 px after the badge's mark.
  EXPECT_GE(number("<svg width=\""), number("<text class=\"badge leaves\" x=\"") + 31 * 11);
}

// What the page's script reads: the text of the data element, to the first "</script>" as the browser
// ends it.
std::string embeddedData(const std::string& html) {
  const std::string open = "<script type=\"application/json\" id=\"map-data\">";
  const std::size_t start = html.find(open);
  if (start == std::string::npos) return {};
  const std::size_t end = html.find("</script>", start);
  return html.substr(start + open.size(), end - start - open.size());
}

// Story text is data: none of it may close the data's script element, nor open a comment or a script
// in it ("<!--<script>" keeps the element open past its own end, and the map's script never runs).
TEST(StoryMap, StoryTextStaysInsideTheEmbeddedData) {
  for (const std::string text :
       {"<!--<script>", "</script><script>alert(1)</script>", "<!--", "</SCRIPT >", "a < b <<", "<\\/"}) {
    auto book = book_testing::minimalBook();
    book.sheets[1].list[0] = book_testing::page(text);
    const book::CheckReport report = book::checkBook(book);
    const std::string html = book::storyMapHtml(book, book::storyMap(book, report), report, "map");
    const std::string data = embeddedData(html);
    EXPECT_EQ(data.find('<'), std::string::npos) << text;
    const nlohmann::json parsed = nlohmann::json::parse(data, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << text;
    EXPECT_EQ(parsed["sheets"][1]["rows"][0][0], text);
    EXPECT_THAT(html, HasSubstr("<script>\nconst data = JSON.parse")) << text;
  }
}

}  // namespace
