// platform/sdl/glyph_cache.h — one white texture per letter and pixel size, made on first use, so text of
// any colour and opacity is drawn by tinting. The letters kept are capped by their pixels' bytes: beyond
// the budget the least recently drawn go, never one the frame being drawn uses.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

class SdlFontMetrics;

struct Glyph {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool missing = false;  // the font has no such letter: this is its missing-glyph box
};

class GlyphCache {
 public:
  // About a thousand letters of a story page's size.
  static constexpr std::size_t kDefaultBudget = std::size_t{4} << 20;

  GlyphCache(SDL_Renderer* renderer, const SdlFontMetrics& fonts, std::size_t budgetBytes = kDefaultBudget)
      : renderer_(renderer), fonts_(fonts), budget_(budgetBytes) {}

  // Null for a letter with nothing to draw (a space) or when there is no font.
  const Glyph* get(char32_t codePoint, int pixelSize);
  // Ends a frame: forgets the least recently drawn letters while over the budget. True when it forgot any.
  bool endFrame();

  // Every letter let go, before the renderer it was made on goes (texture_rebuild); made again on
  // `fresh` when next drawn.
  void dropTextures();
  void useRenderer(SDL_Renderer* fresh) { renderer_ = fresh; }

  bool contains(char32_t codePoint, int pixelSize) const {
    return glyphs_.contains(keyOf(codePoint, pixelSize));
  }
  std::size_t size() const { return glyphs_.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  static std::uint64_t keyOf(char32_t codePoint, int pixelSize) {
    return (static_cast<std::uint64_t>(codePoint) << 16) | static_cast<std::uint64_t>(pixelSize);
  }

  struct Entry {
    TexturePtr texture;
    Glyph glyph;
    std::uint64_t lastFrame = 0;
    std::list<std::uint64_t>::iterator recent;  // its place in recent_
  };
  SDL_Renderer* renderer_;
  const SdlFontMetrics& fonts_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  std::unordered_map<std::uint64_t, Entry> glyphs_;
  std::list<std::uint64_t> recent_;  // keys, the most recently drawn first
};

}  // namespace platform::sdl
