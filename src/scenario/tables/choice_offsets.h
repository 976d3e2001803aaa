// scenario/tables/choice_offsets.h — how far each option of a two-way choice moves the row, route by route.
// The book is laid out to match: each offset lands on the first row of its branch.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "scenario/entity_sheet.h"
#include "state/title_statics.h"

namespace scenario {

// Holds when the current row's field is exactly the text.
struct ChoiceTest {
  std::string scenario::Param::*field;
  std::string_view text;
  int offset;
};

struct ChoiceTests {
  std::span<const ChoiceTest> tests;  // in order; the first that holds gives the offset
  int otherwise;
};

// The test that gives one option's offset for the current row; none where `otherwise` does.
inline const ChoiceTest* heldChoiceTest(const ChoiceTests& choice, const scenario::Param& row) {
  for (const ChoiceTest& test : choice.tests)
    if (row.*test.field == test.text) return &test;
  return nullptr;
}

// The offset of one option for the current row.
inline int choiceOffset(const ChoiceTests& choice, const scenario::Param& row) {
  const ChoiceTest* held = heldChoiceTest(choice, row);
  return held != nullptr ? held->offset : choice.otherwise;
}

namespace choice_tests {

using scenario::Param;

inline constexpr std::array<ChoiceTest, 4> kMTRSentaku1 = {{
    {&Param::Sentaku1, "黙れブタ", 1},
    {&Param::Sentaku1, "お断りだ！", 3},
    {&Param::Sentaku1, "愛してるよまつり", 0},  // the same page again: only the other option goes on
    {&Param::MainText, "まつり重要選択肢", 73},
}};
inline constexpr std::array<ChoiceTest, 1> kAYMSentaku1 = {{
    {&Param::MainText, "あゆめ重要選択肢", 47},
}};
// The labels come before the marker, so an important choice can still have a short branch.
inline constexpr std::array<ChoiceTest, 3> kNNNSentaku1 = {{
    {&Param::Sentaku1, "女の子に指輪を渡す", 4},
    {&Param::Sentaku1, "返してあげる", 2},
    {&Param::MainText, "ねねね重要選択肢", 48},
}};

inline constexpr std::array<ChoiceTest, 1> kMTRSentaku2 = {{
    {&Param::Sentaku2, "お前のことじゃない", 2},
}};
inline constexpr std::array<ChoiceTest, 3> kMHMSentaku2 = {{
    {&Param::Sentaku2, "聞いてみるか……", 2},
    {&Param::Sentaku2, "うんち", 3},
    {&Param::MainText, "みほみ重要選択肢", 60},
}};
inline constexpr std::array<ChoiceTest, 1> kMEKSentaku2 = {{
    {&Param::MainText, "もえこ重要選択肢", 72},
}};
inline constexpr std::array<ChoiceTest, 4> kAYMSentaku2 = {{
    {&Param::Sentaku2, "き、聞いたことない……です", 3},
    {&Param::Sentaku2, "実はあなたに会いたくて……", 7},
    {&Param::Sentaku2, "よかったら今日も御一緒しませんか？", 3},
    {&Param::Sentaku2, "あゆめさんに会いに来ました", 3},
}};
inline constexpr std::array<ChoiceTest, 2> kNNNSentaku2 = {{
    {&Param::Sentaku2, "バスケ部なんだ", 5},
    {&Param::Sentaku2, "ねねねさんのお金で行く", 7},
}};

}  // namespace choice_tests

// By route number. The prologue and routes 6 to 8 never branch: a choice there reloads the same row.
inline constexpr std::array<ChoiceTests, 9> kSentaku1Offsets = {{
    {{}, 0},                          // 0 prologue
    {choice_tests::kMTRSentaku1, 1},  // 1 MTR
    {{}, 1},                          // 2 MHM
    {{}, 1},                          // 3 MEK
    {choice_tests::kAYMSentaku1, 1},  // 4 AYM
    {choice_tests::kNNNSentaku1, 1},  // 5 NNN
    {{}, 0},                          // 6 TEA
    {{}, 0},                          // 7 YKM
    {{}, 0},                          // 8 GRD
}};

inline constexpr std::array<ChoiceTests, 9> kSentaku2Offsets = {{
    {{}, 0},                          // 0 prologue
    {choice_tests::kMTRSentaku2, 1},  // 1 MTR
    {choice_tests::kMHMSentaku2, 1},  // 2 MHM
    {choice_tests::kMEKSentaku2, 1},  // 3 MEK
    {choice_tests::kAYMSentaku2, 1},  // 4 AYM
    {choice_tests::kNNNSentaku2, 1},  // 5 NNN
    {{}, 0},                          // 6 TEA
    {{}, 0},                          // 7 YKM
    {{}, 0},                          // 8 GRD
}};

// The prologue's flower panel leads into the short branch of the route chosen on the title screen.
struct FlowerBranch {
  int state::TitleStatics::*chapter;  // the branch's route is chosen when this is 1
  int offset;
};

// Tested in this order (not route order); with none chosen the row stays.
inline constexpr std::array<FlowerBranch, 5> kSentakuPOffsets = {{
    {&state::TitleStatics::MTRInt, 1},
    {&state::TitleStatics::MHMInt, 6},
    {&state::TitleStatics::AYMInt, 12},
    {&state::TitleStatics::MEKInt, 17},
    {&state::TitleStatics::NNNInt, 22},
}};

}  // namespace scenario
