#include "platform/sdl/glyph_cache.h"

#include "platform/sdl/sdl_font_metrics.h"

namespace platform::sdl {

const Glyph* GlyphCache::get(char32_t codePoint, int pixelSize) {
  std::uint64_t key = (static_cast<std::uint64_t>(codePoint) << 16) | static_cast<std::uint64_t>(pixelSize);
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    Entry entry;
    TTF_Font* font = fonts_.font(pixelSize);
    bool blank = codePoint == U' ' || codePoint == U'\u3000' || codePoint == U'\t';
    if (font != nullptr && !blank) {
      SurfacePtr surface(
          TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codePoint), {255, 255, 255, 255}));
      if (surface) {
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (entry.texture) {
          SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
          entry.glyph = {entry.texture.get(), surface->w, surface->h};
        }
      }
    }
    it = glyphs_.emplace(key, std::move(entry)).first;
  }
  return it->second.texture ? &it->second.glyph : nullptr;
}

}  // namespace platform::sdl
