/*
 * Turns an engine's stage into indented text and finds where two such texts part. describeStage
 * walks the roots and describe recurses into the children, so a change in the order of objects
 * shows up as a difference too.
 */
#include "support/scene_description.h"

#include <sstream>

#include "platform/engine.h"

namespace testing_support {
namespace {

// Numbers are printed with six decimals, so two placements that differ by less can read the same.
void describe(const platform::GameObject& o, int depth, std::string& out) {
  const auto& r = o.rect;
  out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + o.name() + (o.activeSelf() ? " self" : "") +
         (o.activeInHierarchy() ? " on" : "") + (o.destroyed() ? " destroyed" : "") +
         (o.destroyRequested() ? " going" : "") + (o.persistent() ? " persistent" : "") + " at " +
         std::to_string(r.position.x) + "," + std::to_string(r.position.y) + " from " +
         std::to_string(r.authoredPosition.x) + "," + std::to_string(r.authoredPosition.y) + " size " +
         std::to_string(r.size.x) + "," + std::to_string(r.size.y) + " order " + std::to_string(o.order());
  // A null list is written as "not made", which keeps it apart from an object whose list is empty.
  if (const platform::ComponentList* components = o.madeComponents())
    for (const auto& c : *components) out += " | " + c->describe();
  else
    out += " | not made";
  out += "\n";
  for (const auto& child : o.children()) describe(*child, depth + 1, out);
}

}  // namespace

std::string describeStage(const platform::Engine& engine) {
  std::string out;
  engine.forEachRoot([&](const platform::GameObject& root) { describe(root, 0, out); });
  return out;
}

std::string firstDifference(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb, before;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(sa, la));
    // Both sides are read before either is judged, so a text that ends early counts as different
    // even if the other's next line is empty.
    const bool moreB = static_cast<bool>(std::getline(sb, lb));
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || la != lb)
      return "line " + std::to_string(line) + " (after \"" + before + "\")\n  one:   " + la +
             "\n  other: " + lb;
    before = la;
  }
}

}  // namespace testing_support
