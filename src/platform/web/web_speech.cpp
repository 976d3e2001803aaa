/*
 * Forwards speech requests to the page and turns its answers into bools; no state is kept on this
 * side.
 */
#include "platform/web/web_speech.h"

#include <emscripten.h>

#include <string>

namespace platform::web {
namespace {

EM_JS(int, pageSpeak, (const char* text, const char* lang),
      { return Module.yamiSpeak(UTF8ToString(text), UTF8ToString(lang)) ? 1 : 0; });
EM_JS(void, pageStopSpeech, (), { Module.yamiStopSpeech(); });
EM_JS(int, pageSpeaking, (), { return Module.yamiSpeaking() ? 1 : 0; });

}  // namespace

bool WebSpeech::speak(std::string_view utf8, std::string_view lang) {
  // The copies add the terminating zero that UTF8ToString() needs, and live until the call
  // returns.
  return pageSpeak(std::string(utf8).c_str(), std::string(lang).c_str()) != 0;
}

void WebSpeech::stop() {
  pageStopSpeech();
}

bool WebSpeech::speaking() const {
  return pageSpeaking() != 0;
}

}  // namespace platform::web
