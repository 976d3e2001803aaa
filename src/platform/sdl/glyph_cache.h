// platform/sdl/glyph_cache.h — one white texture per letter and pixel size, made on first use and kept,
// so text of any colour and opacity is drawn by tinting.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

class SdlFontMetrics;

struct Glyph {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

class GlyphCache {
 public:
  GlyphCache(SDL_Renderer* renderer, const SdlFontMetrics& fonts) : renderer_(renderer), fonts_(fonts) {}

  // Null for a letter with nothing to draw (a space) or when there is no font.
  const Glyph* get(char32_t codePoint, int pixelSize);
  std::size_t size() const { return glyphs_.size(); }

 private:
  struct Entry {
    TexturePtr texture;
    Glyph glyph;
  };
  SDL_Renderer* renderer_;
  const SdlFontMetrics& fonts_;
  std::unordered_map<std::uint64_t, Entry> glyphs_;
};

}  // namespace platform::sdl
