// scenario/row_finder.h — a row found again, by its fingerprint, in a book edited since it was taken.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/program_text.h"
#include "scenario/entity_sheet.h"
#include "scenario/row_fingerprint.h"

namespace scenario {

enum class RowFound {
  Same,      // where it was, as it was
  Moved,     // its text, elsewhere in its chapter: rows were added or removed above it
  Edited,    // its text rewritten, found between the same rows as before
  Fallback,  // gone: the nearest earlier row of its chapter that is still there
};

struct FoundRow {
  int row = 0;
  RowFound how = RowFound::Same;
  std::string notice;  // for the player, in a slot or on the title; empty where the page is as it was
};

inline constexpr std::string_view kStoryUpdated = "物語が更新されました";
// Whole sentences, each translated as one where it is drawn; they begin with kStoryUpdated.
inline constexpr std::string_view kRowRewritten =
    platform::N_("物語が更新されました。文が書き直されています");
inline constexpr std::string_view kFromThePageBefore =
    platform::N_("物語が更新されました。前のページから始めます");
inline constexpr std::string_view kFromAPageNearby =
    platform::N_("物語が更新されました。近くのページから始めます");

// The rows a row is looked for among: its chapter, from the chapter start at or above its old place to
// the next (the chapter starts are fixed, so an edit keeps them); a route without chapters is one.
struct RowSpan {
  int first = 0, last = -1;  // inclusive; empty when last < first
};
RowSpan chapterSpan(int sheet, int row, int rows);

// Where the row of `fingerprint` is in `book`: by its text nearest its old place (ties go to the one
// with the same rows beside it), else by the rows beside it, else the nearest earlier row of its chapter
// that is still there. None when the book has no such sheet or the chapter has no rows left.
std::optional<FoundRow> findRow(const Entity_Sheet& book, const RowFingerprint& fingerprint);

std::string_view howName(RowFound how);

}  // namespace scenario
