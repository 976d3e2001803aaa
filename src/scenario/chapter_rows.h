// scenario/chapter_rows.h — where each chapter of a heroine route begins, and which rows belong to it.
#pragma once

#include <array>

namespace scenario {

struct RowRange {
  int first, last;  // inclusive
};

struct ChapterRows {
  std::array<int, 8> start;       // by chapter value 2 to 7; 0 and 1 start at row 0
  std::array<RowRange, 7> range;  // chapters 1 to 6 (index 0 unused); a row in none of them is chapter 7
};

// By route number; route 0 has no chapters. The ranges of chapters 5 and 6 of MTR, AYM and NNN stop
// short of the next chapter's start: those rows count as chapter 7.
inline constexpr std::array<ChapterRows, 6> kChapterRows = {{
    {},
    /* MTR */
    {{0, 0, 109, 262, 369, 428, 499, 625},
     {{{}, {0, 108}, {109, 261}, {262, 368}, {369, 427}, {428, 496}, {499, 622}}}},
    /* MHM */
    {{0, 0, 102, 170, 292, 325, 384, 528},
     {{{}, {0, 101}, {102, 169}, {170, 291}, {292, 324}, {325, 383}, {384, 527}}}},
    /* MEK */
    {{0, 0, 134, 262, 363, 418, 488, 563},
     {{{}, {0, 133}, {134, 261}, {262, 362}, {363, 417}, {418, 487}, {488, 562}}}},
    /* AYM */
    {{0, 0, 154, 264, 348, 391, 437, 604},
     {{{}, {0, 153}, {154, 263}, {264, 347}, {348, 390}, {391, 434}, {437, 600}}}},
    /* NNN */
    {{0, 0, 94, 220, 335, 393, 440, 513},
     {{{}, {0, 93}, {94, 219}, {220, 334}, {335, 392}, {393, 437}, {440, 510}}}},
}};

// The chapter value of `row` in heroine route `route` (1 to 5).
int chapterOfRow(int route, int row);

}  // namespace scenario
