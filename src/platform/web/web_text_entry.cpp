#include "platform/web/web_text_entry.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// SDL's text events hold at most 31 bytes: longer text goes in several, cut between letters.
template <class Fill>
void sendInPieces(std::string_view text, Fill fill) {
  constexpr std::size_t kMost = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
  do {
    std::size_t length = std::min(kMost, text.size());
    while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
      --length;
    fill(text.substr(0, length));
    text.remove_prefix(length);
  } while (!text.empty());
}

EM_JS(void, pageOfferTextEntry, (), { Module.yamiTextEntryReady = true; });

}  // namespace

namespace platform::web {

void offerTextEntry() {
  pageOfferTextEntry();
}

}  // namespace platform::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void yami_web_text_commit(const char* utf8) {
  sendInPieces(utf8, [](std::string_view piece) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::memcpy(event.text.text, piece.data(), piece.size());
    SDL_PushEvent(&event);
  });
}

EMSCRIPTEN_KEEPALIVE void yami_web_text_compose(const char* utf8) {
  // What is being composed is shown whole, as far as one event holds it.
  std::string_view text(utf8);
  SDL_Event event{};
  event.type = SDL_TEXTEDITING;
  std::size_t length = std::min<std::size_t>(SDL_TEXTEDITINGEVENT_TEXT_SIZE - 1, text.size());
  while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    --length;
  std::memcpy(event.edit.text, text.data(), length);
  event.edit.start = 0;
  event.edit.length = 0;
  SDL_PushEvent(&event);
}

}  // extern "C"
