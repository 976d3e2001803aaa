/*
 * Passes page text and the button list to functions the page has put on Module, as C strings, with
 * the buttons packed into one JSON array.
 */
#include "platform/web/web_access_layer.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

namespace platform::web {
namespace {

EM_JS(void, pageAnnounce, (const char* text), { Module.yamiAccessPage(UTF8ToString(text)); });
EM_JS(void, pageMirror, (int generation, const char* buttons),
      { Module.yamiAccessButtons(generation, JSON.parse(UTF8ToString(buttons))); });

}  // namespace

void announcePage(std::string_view text) {
  // The copy adds the null terminator that UTF8ToString reads up to and a string_view may lack.
  pageAnnounce(std::string(text).c_str());
}

void mirrorButtons(int generation, const std::vector<MirroredButton>& buttons) {
  nlohmann::json list = nlohmann::json::array();
  for (const MirroredButton& b : buttons)
    list.push_back({{"label", b.label},
                    {"x", b.x},
                    {"y", b.y},
                    {"width", b.width},
                    {"height", b.height},
                    {"focused", b.focused},
                    {"field", b.field}});
  // dump throws on a label that is not valid UTF-8.
  pageMirror(generation, list.dump().c_str());
}

}  // namespace platform::web
