// platform/sdl/sdl_renderer.h — draws the stage: every object switched on, in tree order, pictures from
// content/assets or placeholders where the art is missing, and text letter by letter.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <unordered_map>

#include "platform/drawn_objects.h"
#include "platform/image.h"
#include "platform/renderer.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_layout.h"

namespace platform {
class Log;
class Movie;
class TextInput;
class TextLabel;
}  // namespace platform

namespace platform::sdl {

class SdlFontMetrics;
class MovieFrames;
class TextEntry;

// Which letters of a text show: the first `visibleUnits` UTF-16 units, and the one letter starting at
// `fadingUnit` at `fadingOpacity` — how a typewriter reveals a line.
struct LetterVisibility {
  std::size_t visibleUnits = std::numeric_limits<std::size_t>::max();
  std::size_t fadingUnit = std::numeric_limits<std::size_t>::max();
  float fadingOpacity = 1;

  float opacityOf(const PlacedLetter& letter) const {
    if (letter.unit + letter.units > visibleUnits) return 0;
    return letter.unit == fadingUnit ? fadingOpacity : 1;
  }
};

class SdlRenderer final : public Renderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, const SdlFontMetrics& fonts, std::filesystem::path assetsDir, Log& log);

  // Draws the stage when it looks different from the last frame drawn; the caller presents then.
  void render(const Engine& engine) override;
  // Whether the last render() drew, so that the window has something new to present.
  bool drewLastFrame() const { return drewLastFrame_; }
  // The next render() draws whatever it finds: the window was uncovered or resized, or is to be read.
  void invalidate() { list_.invalidate(); }
  // While held, render() notes where everything is but draws nothing: frames that will never be presented
  // (a script's) would otherwise pile up in SDL's queue of draw calls. Letting go draws the next frame whole.
  void holdDrawing(bool hold);

  // What the last frame drew, for finding what a click hits.
  const DrawnObjects& drawn() const { return drawn_; }
  // The typing state to show in text inputs (focus, caret, IME composition); none: no caret.
  void showTextEntry(const TextEntry* entry) { entry_ = entry; }
  // Where movie objects get their pictures; none: every movie is drawn as its placeholder card.
  void playMovies(MovieFrames* movies) { movies_ = movies; }

  std::size_t cachedTextures() const { return pictures_.size() + placeholders_.size(); }

 private:
  void drawTree(GameObject& object, Vec2 parentCentre);
  CanvasRect drawImage(const Image& image, Vec2 centre, Vec2 size);
  CanvasRect drawMovie(GameObject& object, const Movie& movie, Vec2 centre, Vec2 size);
  void drawMoviePlaceholder(const std::string& name, float elapsed, const CanvasRect& area);
  static LetterVisibility letterVisibility(const GameObject& object);
  void drawLabel(const TextLabel& label, const CanvasRect& area, const LetterVisibility& visibility);
  void drawInput(const TextInput& input, const CanvasRect& area, bool boxDrawn);
  void drawLetters(const TextLayout& layout, Vec2 anchor, float fontSize, Color color,
                   const LetterVisibility& visibility = {});
  void fill(const CanvasRect& area, SDL_Color color, Color tint);
  void drawTexture(SDL_Texture* texture, const SDL_FRect& target, Color tint, std::uint64_t version = 0);

  SDL_Texture* picture(const std::string& name);
  SDL_Texture* placeholder(PictureStyle style, const std::string& name, int width, int height);

  SDL_Renderer* renderer_;
  const SdlFontMetrics& fonts_;
  std::filesystem::path assetsDir_;
  Log& log_;
  GlyphCache glyphs_;
  DrawList list_;
  bool drewLastFrame_ = false;
  bool held_ = false;
  DrawnObjects drawn_;
  const TextEntry* entry_ = nullptr;
  MovieFrames* movies_ = nullptr;
  std::unordered_map<std::string, TexturePtr> pictures_;  // null: the name has no art file
  std::unordered_map<std::string, TexturePtr> placeholders_;
};

}  // namespace platform::sdl
