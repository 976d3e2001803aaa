// The story map of a book1.json: built from the book and its check, then the data the page's script reads
// must stand whole inside its script element, whatever the story's texts hold.
#include <nlohmann/json.hpp>

#include "book/book_check.h"
#include "book/story_map.h"
#include "fuzz/fuzz_targets.h"
#include "platform/content_error.h"
#include "scenario/book_loader.h"

namespace fuzz {

void storyMap(std::string_view bytes) {
  std::shared_ptr<const scenario::Entity_Sheet> book;
  try {
    book = scenario::parseBook(bytes, "book1.json");
  } catch (const platform::ContentError&) {
    return;
  }
  const book::CheckReport report = book::checkBook(*book);
  const book::StoryMap map = book::storyMap(*book, report);
  const std::string html = book::storyMapHtml(*book, map, report, "map");

  // The browser ends the data element at the first "</script>" after it, and reads no markup inside.
  const std::string open = "<script type=\"application/json\" id=\"map-data\">";
  const std::size_t start = html.find(open);
  if (start == std::string::npos) throw Finding("the map has no data element");
  const std::size_t end = html.find("</script>", start);
  if (end == std::string::npos) throw Finding("the map's data element is not closed");
  const std::string data = html.substr(start + open.size(), end - start - open.size());
  if (data.find('<') != std::string::npos) throw Finding("the map's data holds a \"<\"");
  const nlohmann::json parsed = nlohmann::json::parse(data, nullptr, false);
  if (parsed.is_discarded()) throw Finding("the map's data is not JSON");
  if (parsed["nodes"].size() != map.nodes.size()) throw Finding("the map's data lost nodes");
  if (parsed["sheets"].size() != book->sheets.size()) throw Finding("the map's data lost sheets");
  if (html.find("<script>\nconst data = JSON.parse", end) == std::string::npos)
    throw Finding("the map's script is not after its data");
}

}  // namespace fuzz
