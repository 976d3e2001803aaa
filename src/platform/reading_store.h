// platform/reading_store.h — what the player's reading leaves beside the progress: the pages read, and
// the place to come back to. Kept in tables of their own, so that the progress keys never see it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A page by its sheet and row, and by what its row says (the story engine's page mark: its text with
// the rows beside it), so that its read mark follows the row when the book is edited. A mark of 0 is a
// page by position only, as every mark kept before there were page marks.
struct PageRef {
  int sheet = 0;
  int row = 0;
  std::uint64_t mark = 0;
  friend auto operator<=>(const PageRef&, const PageRef&) = default;
};

// Named values of a place in the story, as text; the reading layer says what they mean.
using ResumeValues = std::vector<std::pair<std::string, std::string>>;

// Changes are visible at once and durable once flush() has returned true; a failed flush keeps them
// for the next. The progress store's deleteAll() empties these tables too.
class ReadingStore {
 public:
  virtual ~ReadingStore() = default;

  // Read: a mark of the same sheet with the same page mark, wherever its row stood, or a mark by
  // position only at the page's row. A rewritten row has another page mark, so it counts as unread. A
  // page asked by position only is read when anything was read at its row.
  virtual bool isRead(PageRef page) const = 0;
  virtual void markRead(PageRef page) = 0;

  // None when there is nothing to come back to.
  virtual std::optional<ResumeValues> resumePoint() const = 0;
  virtual void setResumePoint(ResumeValues values) = 0;
  virtual void clearResumePoint() = 0;

  virtual bool flush() = 0;
};

}  // namespace platform
