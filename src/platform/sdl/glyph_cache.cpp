/*
 * Renders a letter on its first request and returns the stored result afterwards, while endFrame
 * trims the store to its budget. The map owns the textures and the list orders their keys by use,
 * so both must change together. A pointer from get holds until endFrame forgets that letter or
 * dropTextures runs.
 */
#include "platform/sdl/glyph_cache.h"

#include "platform/sdl/sdl_font_metrics.h"

namespace platform::sdl {

const Glyph* GlyphCache::get(char32_t codePoint, int pixelSize) {
  std::uint64_t key = keyOf(codePoint, pixelSize);
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    // A blank or a letter that failed to render is stored too, without texture or size, so it is
    // not tried again while its entry stays.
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
          entry.glyph = {
              entry.texture.get(), surface->w, surface->h,
              codePoint >= U' ' && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) == 0};
        }
      }
    }
    bytes_ += static_cast<std::size_t>(entry.glyph.width) * static_cast<std::size_t>(entry.glyph.height) * 4;
    recent_.push_front(key);
    entry.recent = recent_.begin();
    it = glyphs_.emplace(key, std::move(entry)).first;
  } else if (it->second.lastFrame != frame_) {
    // Moving a key once per frame is enough: the letters of this frame stand ahead of all older
    // ones, so endFrame can stop at the first it meets from the back.
    recent_.splice(recent_.begin(), recent_, it->second.recent);
  }
  it->second.lastFrame = frame_;
  return it->second.texture ? &it->second.glyph : nullptr;
}

bool GlyphCache::endFrame() {
  bool forgot = false;
  while (bytes_ > budget_ && !recent_.empty()) {
    auto it = glyphs_.find(recent_.back());
    if (it->second.lastFrame == frame_) break;  // all that is left was drawn in this frame
    bytes_ -= static_cast<std::size_t>(it->second.glyph.width) *
              static_cast<std::size_t>(it->second.glyph.height) * 4;
    recent_.pop_back();
    glyphs_.erase(it);
    forgot = true;
  }
  ++frame_;
  return forgot;
}

void GlyphCache::dropTextures() {
  glyphs_.clear();
  recent_.clear();
  bytes_ = 0;
}

}  // namespace platform::sdl
