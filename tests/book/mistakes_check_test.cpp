// The mistakes check and assets tell: music named after a fade-out, a choice whose labels the route does
// not know, names that no table holds, and the files a chapter needs or that nothing uses. Each edit is
// imported, so that book1.json is what the sheets build.
#include <gmock/gmock.h>

#include "book/author_mistakes.h"
#include "support/run_command.h"

namespace book_testing {
namespace {

// The sheet edited cell by cell (spreadsheet row, column, value), then imported into book1.json.
struct Cell {
  int row;
  const char* column;
  const char* value;
};

std::function<void(MistakeContent&)> imported(std::vector<Cell> cells) {
  return [cells](MistakeContent& content) {
    for (const Cell& cell : cells) content.setCell("1_MTR.csv", cell.row, cell.column, cell.value);
    const testing_support::CommandRun run = testing_support::runCommand(
        std::string(YAMI_BOOK_EXE) + " import --content " + content.dir().string());
    ASSERT_EQ(run.status, 0) << run.out;
  };
}

INSTANTIATE_TEST_SUITE_P(
    Check, AuthorMistake,
    testing::Values(
        // MTR's chapter 7 starts music 11 at row 625; faded out at row 630, it still holds the player.
        AuthorMistakeCase{
            "FadeOutThenNewMusic",
            imported({{632, "BFade", "E"}, {633, "BGM", "9"}}),
            "check --content {content}",
            0,
            {"book/1_MTR.csv:633: 1 (MTR):631: warning: BGM: BGM 9 never starts: BGM 11 of row 625 "
             "was faded out at row 630",
             "end it with BFade M first", "0 errors, 1 warning"},
            {}},
        AuthorMistakeCase{
            "NewMusicWhileMusicPlays",
            imported({{633, "BGM", "9"}}),
            "check --content {content}",
            0,
            {"book/1_MTR.csv:633: 1 (MTR):631: warning: BGM: BGM 9 never starts: BGM 11 of row 625 "
             "still plays",
             "end it with BFade M first"},
            {}},
        AuthorMistakeCase{"FadeOutThenNewMusicFailsStrict",
                          imported({{632, "BFade", "E"}, {633, "BGM", "9"}}),
                          "check --strict --format json --content {content}",
                          1,
                          {R"("row":631,"field":"BGM","severity":"warning")", R"("source":{"file":")",
                           R"(book/1_MTR.csv","row":633,"line":633})"},
                          {}},
        // "!" where the route compares "！": both options go on at the next row.
        AuthorMistakeCase{
            "ChoiceWithUnknownLabel",
            imported({{122, "Sentaku1", "お断りだ!"}}),
            "check --content {content}",
            0,
            {"book/1_MTR.csv:122: 1 (MTR):120: warning: Sentaku1: both options continue at row 121, "
             "so the choice does not branch: the first option moves 1 row, because Sentaku1 "
             "「お断りだ!」 is none of the texts MTR branches on",
             "MTR branches the first option on Sentaku1 「黙れブタ」, 「お断りだ！」 or "
             "「愛してるよまつり」, "
             "or MainText 「まつり重要選択肢」 and the second on Sentaku2 「お前のことじゃない」",
             "(did you mean 「お断りだ！」?)"},
            {}},
        // A choice label's offset that runs off the sheet says which label moves it so.
        AuthorMistakeCase{
            "ChoiceMovesPastTheEnd",
            imported({{636, "MainText", "選択肢"}, {636, "Sentaku1", "お断りだ！"}}),
            "check --content {content}",
            1,
            {"book/1_MTR.csv:636: 1 (MTR):634: Sentaku1: the first option moves 3 rows, because "
             "Sentaku1 is 「お断りだ！」, to row 637, past the end of the sheet (636 rows)"},
            {}},
        AuthorMistakeCase{
            "UnknownPicture",
            imported({{631, "Haikei1", "bg_umi"}}),
            "check --content {content}",
            1,
            {"book/1_MTR.csv:631: 1 (MTR):629: Haikei1: unknown picture \"bg_umi\"; the nearest "
             "names Haikei1 knows in MTR are \"bg01\", \"bg02\" and \"bg03\"",
             "an object of the scene MainMTR (scenes/MainMTR.json",
             "\"bg12\" shows Haikei12, whose picture is assets/Haikei12.png"},
            {}},
        // "bg10" is one letter nearer, but a background, not an event picture.
        AuthorMistakeCase{"HintWithinTheFamily",
                          imported({{631, "Haikei1", "cg10"}}),
                          "check --content {content}",
                          1,
                          {"book/1_MTR.csv:631: 1 (MTR):629: Haikei1: unknown picture \"cg10\" (did you mean "
                           "\"cg09\"?)"},
                          {"bg10"}},
        AuthorMistakeCase{
            "UnknownVoiceCode",
            imported({{627, "Voice", "9999"}}),
            "check --content {content}",
            1,
            {"book/1_MTR.csv:627: 1 (MTR):625: Voice: MTR plays no voice for code 9999; its codes "
             "are 1 to 178, 194 to 209, 301 to 332, 991 to 999 and 8101 to 8110"},
            {}},
        AuthorMistakeCase{"UnusedFile",
                          [](MistakeContent& content) { content.write("assets/Haikei_12.png", "png"); },
                          "assets --content {content}",
                          0,
                          {"Haikei_12.png: no object uses it; did you mean Haikei12.png?"},
                          {}},
        AuthorMistakeCase{"MissingFileRows",
                          imported({{633, "Haikei1", "cg09"}}),
                          "assets --content {content}",
                          0,
                          {"  cgMTR09: cg09 at 1_MTR.csv:633, 1_MTR.csv:634\n",
                           "  cgMTR09_2: cg09_2 at 1_MTR.csv:635, 1_MTR.csv:636\n"},
                          {}}),
    authorMistakeName);

}  // namespace
}  // namespace book_testing
