// reading/page_text.h — the words of the story page showing, whole, for those who hear the page instead
// of reading it (the reading aloud, the web page's screen reader).
#pragma once

#include <optional>
#include <string>

namespace platform {
class Engine;
}

namespace reading {

// None off the story pages, and on a page without words.
std::optional<std::string> pageText(const platform::Engine& engine);

}  // namespace reading
