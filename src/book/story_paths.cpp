/*
 * Lists the points from which the story can be entered, and follows every path from one of them to
 * report where it breaks or never ends. followPaths first walks forward over pageMoves to find the
 * reached rows, then backward from the rows that end a path to mark all that can still get out.
 * Rows left over are trapped; Components splits them into loops, and each loop with no way on is
 * reported once. Rows outside the reached part are not judged.
 */
#include "book/story_paths.h"

#include <algorithm>
#include <deque>

#include "book/page_moves.h"
#include "scenario/chapter_rows.h"
#include "scenario/routes.h"

namespace book {
namespace {

// Chapters 1 to 7 of each heroine route are starts.
constexpr int kFirstChapter = 1;
constexpr int kLastChapter = 7;
constexpr int kHeroineSheets = 5;
constexpr int kRouteSheets = 9;

bool inSheet(int row, int size) {
  return row >= 0 && row < size;
}

// The strongly connected parts of the rows that cannot leave, by Tarjan's method.
class Components {
 public:
  // Keeps references to both arguments, so they must outlive the object. Every member row is tried
  // as a root, as no single one need reach the rest.
  Components(const std::vector<std::vector<int>>& edges, const std::vector<bool>& member)
      : edges_(edges),
        member_(member),
        index_(edges.size(), -1),
        low_(edges.size()),
        onStack_(edges.size()),
        component_(edges.size(), -1) {
    for (std::size_t v = 0; v < edges.size(); ++v)
      if (member_[v] && index_[v] < 0) visit(static_cast<int>(v));
  }

  // The number of the row's part, or -1 for a row that is not a member.
  int of(int row) const { return component_[static_cast<std::size_t>(row)]; }
  int count() const { return count_; }

 private:
  // Gives v its visiting number and lowers low_ to the smallest number still on the stack that it
  // can reach. With 3 → 4 → 5 → 3, row 3 gets number 0, row 5 finds it, and the 0 passes back
  // through 4.
  void visit(int v) {
    const auto i = static_cast<std::size_t>(v);
    index_[i] = low_[i] = next_++;
    stack_.push_back(v);
    onStack_[i] = true;
    for (int w : edges_[i]) {
      const auto j = static_cast<std::size_t>(w);
      if (!member_[j]) continue;
      if (index_[j] < 0) {
        visit(w);
        low_[i] = std::min(low_[i], low_[j]);
      } else if (onStack_[j]) {
        // Only rows still on the stack count; one already given to a finished part cannot lead
        // back to v.
        low_[i] = std::min(low_[i], index_[j]);
      }
    }
    // v reaches an earlier row, so it stays on the stack until that part's first row collects it.
    if (low_[i] != index_[i]) return;
    int w;
    // v is the first row of its part, and everything above it on the stack belongs to it.
    do {
      w = stack_.back();
      stack_.pop_back();
      onStack_[static_cast<std::size_t>(w)] = false;
      component_[static_cast<std::size_t>(w)] = count_;
    } while (w != v);
    ++count_;
  }

  const std::vector<std::vector<int>>& edges_;
  const std::vector<bool>& member_;
  // An index_ of -1 means not visited yet.
  std::vector<int> index_, low_;
  std::vector<bool> onStack_;
  std::vector<int> component_;
  std::vector<int> stack_;
  int next_ = 0;
  int count_ = 0;
};

}  // namespace

// The rows are not checked against the sheet's size here; followPaths tests its start row itself.
std::vector<ChapterStart> chapterStarts(const scenario::Entity_Sheet& book) {
  std::vector<ChapterStart> starts;
  const int sheets = std::min(static_cast<int>(book.sheets.size()), kRouteSheets);
  for (int sheet = 0; sheet < sheets; ++sheet) {
    const std::string route = routeLabel(sheet);
    if (sheet == 0) {
      // Five starts on the same row, because the prologue's moves depend on the heroine.
      for (int heroine = 1; heroine <= kHeroineSheets; ++heroine)
        starts.push_back({0, 0, heroine, "the prologue start for " + routeLabel(heroine) + " (row 0)"});
    } else if (scenario::isHeroineRoute(sheet)) {
      for (int chapter = kFirstChapter; chapter <= kLastChapter; ++chapter) {
        // Chapter 1 is row 0 by rule; the table is read from chapter 2 on.
        const int row = chapter == kFirstChapter ? 0
                                                 : scenario::kChapterRows[static_cast<std::size_t>(sheet)]
                                                       .start[static_cast<std::size_t>(chapter)];
        starts.push_back({sheet, row, 0,
                          "the chapter " + std::to_string(chapter) + " start of " + route + " (row " +
                              std::to_string(row) + ")"});
      }
    } else {
      starts.push_back({sheet, 0, 0, "the start of " + route + " (row 0)"});
    }
  }
  return starts;
}

PathResult followPaths(const scenario::Entity_Sheet& book, const ChapterStart& start, ProblemList& problems) {
  const scenario::Sheet& sheet = book.sheets[static_cast<std::size_t>(start.sheet)];
  const int size = static_cast<int>(sheet.list.size());
  PathResult result;
  result.reached.assign(sheet.list.size(), false);
  // A start outside its sheet reaches nothing and adds no problem here.
  if (!inSheet(start.row, size)) return result;

  // Must stay unchanged once filled: the loop search below keeps pointers into it.
  std::vector<std::vector<Move>> moves(sheet.list.size());
  std::vector<std::vector<int>> edges(sheet.list.size());
  std::vector<int> order;
  std::deque<int> queue{start.row};
  result.reached[static_cast<std::size_t>(start.row)] = true;
  while (!queue.empty()) {
    const int row = queue.front();
    queue.pop_front();
    order.push_back(row);
    const auto i = static_cast<std::size_t>(row);
    moves[i] = pageMoves(sheet, start.sheet, row, start.heroine);
    // Gives a page without moves a stuck one, so that the later passes treat it as an end and
    // report it.
    if (moves[i].empty())
      moves[i].push_back({MoveKind::Stuck, -1, "", "nothing moves the story on from this page"});
    for (const Move& move : moves[i]) {
      if (move.kind != MoveKind::Row || !inSheet(move.to, size)) continue;
      const auto j = static_cast<std::size_t>(move.to);
      // Each target is kept once, so two options to the same row do not count as a branch.
      if (std::find(edges[i].begin(), edges[i].end(), move.to) == edges[i].end()) edges[i].push_back(move.to);
      if (!result.reached[j]) {
        // Marked when queued, not when read, so a row enters the queue only once.
        result.reached[j] = true;
        queue.push_back(move.to);
      }
    }
  }

  // A page ends its paths when it leaves the route, or when what it does is already reported.
  std::vector<bool> canLeave(sheet.list.size(), false);
  std::vector<std::vector<int>> cameFrom(sheet.list.size());
  std::deque<int> leaving;
  result.branches = 1;
  for (int row : order) {
    const auto i = static_cast<std::size_t>(row);
    // A page with three different targets adds two branches; one with a single target or none adds
    // nothing.
    result.branches += std::max<int>(0, static_cast<int>(edges[i].size()) - 1);
    for (int to : edges[i]) cameFrom[static_cast<std::size_t>(to)].push_back(row);
    bool ends = false;
    for (const Move& move : moves[i]) {
      if (move.kind == MoveKind::Leaves) {
        ends = true;
      } else if (move.kind == MoveKind::Stuck) {
        ends = true;
        problems.pathError(start.sheet, row, move.field, move.what + ": the story never comes back",
                           start.label);
      } else if (!inSheet(move.to, size)) {
        // Counts as an end even where nothing is reported here, so that the same page is not also
        // reported as a loop.
        ends = true;
        // Choice offsets are tested on every row on their own.
        if (move.panelOption) continue;
        problems.pathError(start.sheet, row, move.field,
                           move.to < 0
                               ? moveText(move, row) + ", to row " + std::to_string(move.to) +
                                     ", before the first row of the sheet"
                               : "the path runs past the end of the sheet (" + std::to_string(size) +
                                     " rows): " + moveText(move, row) + ", to row " + std::to_string(move.to),
                           start.label);
      }
    }
    // One ending move is enough, even if the page's other moves go on.
    if (ends) {
      canLeave[i] = true;
      leaving.push_back(row);
    }
  }
  // Spreads backward: a page that leads to one that can leave can leave too.
  while (!leaving.empty()) {
    const int row = leaving.front();
    leaving.pop_front();
    for (int from : cameFrom[static_cast<std::size_t>(row)])
      if (!canLeave[static_cast<std::size_t>(from)]) {
        canLeave[static_cast<std::size_t>(from)] = true;
        leaving.push_back(from);
      }
  }

  std::vector<bool> trapped(sheet.list.size(), false);
  bool anyTrapped = false;
  for (int row : order)
    if (!canLeave[static_cast<std::size_t>(row)]) trapped[static_cast<std::size_t>(row)] = anyTrapped = true;
  if (!anyTrapped) return result;

  // Every trapped page leads only to trapped pages, so each trapped part ends in at least one loop with
  // no way out; each such loop is told at the move that closes it.
  const Components parts(edges, trapped);
  // Marks the parts with a move into another part. Such a part is not the final loop, so the
  // report is left to the one it leads to.
  std::vector<bool> leadsOut(static_cast<std::size_t>(parts.count()), false);
  for (int row : order)
    if (trapped[static_cast<std::size_t>(row)])
      for (int to : edges[static_cast<std::size_t>(row)])
        if (parts.of(to) != parts.of(row)) leadsOut[static_cast<std::size_t>(parts.of(row))] = true;
  struct LoopEdge {
    int from = -1, to = -1;
    const Move* move = nullptr;
  };
  // For each part, the move to name in its report.
  std::vector<LoopEdge> closing(static_cast<std::size_t>(parts.count()));
  for (int row : order) {
    if (!trapped[static_cast<std::size_t>(row)]) continue;
    LoopEdge& best = closing[static_cast<std::size_t>(parts.of(row))];
    for (const Move& move : moves[static_cast<std::size_t>(row)]) {
      if (move.kind != MoveKind::Row || !inSheet(move.to, size) || parts.of(move.to) != parts.of(row))
        continue;
      // Takes only moves back or to the same page, and of these the one from the last row, then
      // the one to the earliest. In 10 → 11 → 12 → 10 that is 12 → 10. Every loop has such a move,
      // as rows cannot rise forever.
      if (move.to <= row && (row > best.from || (row == best.from && move.to < best.to)))
        best = {row, move.to, &move};
    }
  }
  for (std::size_t part = 0; part < closing.size(); ++part) {
    const LoopEdge& edge = closing[part];
    // A single page without a move to itself has no closing move, so there is no loop to report.
    if (leadsOut[part] || edge.move == nullptr) continue;
    problems.pathError(
        start.sheet, edge.from, edge.move->field,
        edge.from == edge.to
            ? "the path loops without ever leaving the route: " + moveText(*edge.move, edge.from) +
                  ", to this page again, and no page of the loop leaves"
            : "the path loops without ever leaving the route: " + moveText(*edge.move, edge.from) +
                  ", to row " + std::to_string(edge.to) + ", and no page from there leaves",
        start.label);
  }
  return result;
}

}  // namespace book
