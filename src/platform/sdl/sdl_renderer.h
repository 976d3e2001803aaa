// platform/sdl/sdl_renderer.h — draws the stage: every object switched on, in tree order, pictures from
// content/assets or placeholders where the art is missing, and text letter by letter, made at the
// window's own scale. Pictures a new scene does not draw are let go when it starts.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/drawn_objects.h"
#include "platform/image.h"
#include "platform/line_breaker.h"
#include "platform/page_layout.h"
#include "platform/renderer.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/interface_style.h"
#include "platform/sdl/placeholder_art.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_faces.h"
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
  // Where that frame differs from the one before, in window pixels.
  const SDL_Rect& changedArea() const { return list_.changed(); }
  // The same as boxes apart, where it changed.
  const std::vector<SDL_Rect>& changedBoxes() const { return list_.changedBoxes(); }
  // The next render() draws whatever it finds: the window was uncovered or resized, or is to be read.
  void invalidate() { list_.invalidate(); }
  // While held, render() notes where everything is but draws nothing: frames that will never be presented
  // (a script's) would otherwise pile up in SDL's queue of draw calls. Letting go draws the next frame whole.
  void holdDrawing(bool hold);
  bool drawingHeld() const { return held_; }

  // Each picture's object name in a corner of it, for authors (--show-names, F3); off by default.
  void showNames(bool shown);
  bool namesShown() const { return namesShown_; }

  // What the last frame drew, for finding what a click hits: each object where it was drawn on the page.
  const DrawnObjects& drawn() const { return drawn_; }
  // How the last frame laid the page out.
  const PageLayout& layout() const { return layout_; }
  // The typing state to show in text inputs (focus, caret, IME composition); none: no caret.
  void showTextEntry(const TextEntry* entry) { entry_ = entry; }
  // Lines shown in a panel over the top of the stage, whatever is on it (the authors' live reload tells
  // there why changed files were not taken), and below them `warnings` in a colour of their own; none
  // of either: no panel. Each line wraps at phrase boundaries, over three lines at most.
  void showPanel(std::vector<std::string> lines, std::vector<std::string> warnings = {});
  bool panelShown() const { return !panel_.empty() || !warnings_.empty(); }
  // Whether the panel as last drawn covers `canvasPoint` (canvas coordinates, y up).
  bool panelCovers(Vec2 canvasPoint) const;
  // The art files changed: every picture is read again when next drawn.
  void forgetPictures();
  // The window's renderer is made again (texture_rebuild): every texture goes before the old one does,
  // and each is made on `fresh` from its source as the next frame, drawn whole, asks for it.
  void dropTextures();
  void useRenderer(SDL_Renderer* fresh);
  // Where movie objects get their pictures; none: every movie is drawn as its placeholder card.
  void playMovies(MovieFrames* movies) { movies_ = movies; }

  std::size_t cachedTextures() const;
  // The pixels of the pictures and placeholders held, in bytes (letters: glyphs().bytes()).
  std::size_t textureBytes() const;
  const GlyphCache& glyphs() const { return glyphs_; }
  // The letters drawn that the font has not (each drawn as its missing-glyph box): the letter, as
  // "速 (U+901F)", and the first text it was in.
  struct MissingLetter {
    std::string letter;
    std::string text;
  };
  const std::map<char32_t, MissingLetter>& missingLetters() const { return missingLetters_; }
  // How many of the last drawn frame's commands were taken from the composed page, not drawn again.
  std::size_t reusedCommands() const { return list_.reused(); }
  // How many times it bound a render target.
  std::size_t targetSwitches() const { return list_.targetSwitches(); }
  // What the window keeps of each frame it presented, instead of what the renderer says.
  void assumeKept(KeptFrame kept) { list_.assumeKept(kept); }

 private:
  struct Kept {
    TexturePtr texture;  // null: a picture name without an art file
    std::uint64_t lastFrame = 0;
  };
  // What a placeholder picture is of, besides the name: its kind and the sizes it was made at.
  using PlaceholderShape = std::array<int, 5>;
  struct Placeholder {
    PlaceholderShape shape;
    Kept kept;
  };

  struct KeptLayout {
    std::u16string text;
    float fontSize = 0;
    TextAlign align = TextAlign::Left;
    float width = 0;  // the box it was broken again for (reflows_)
    std::optional<TextLayout> layout;
    std::uint64_t lastFrame = 0;
  };
  const TextLayout& layoutOf(const void* owner, std::u16string_view text, float fontSize, TextAlign align);

  // The page laid out for the window and the parts of the frame on it (sdl_renderer_layout.cpp).
  void layOutPage(const Engine& engine, int width, int height);
  // Draws what follows as part `slot` of the page frame.
  void useSlot(FrameSlot slot);
  // A text that breaks its lines, broken again for the box it is drawn in where its part of the page
  // draws its letters larger than its box; null where the label's own layout serves.
  const TextLayout* reflowed(const TextLabel& label, const CanvasRect& area);
  bool startsAScene(GameObject& firstRoot);
  void drawPanel();
  void releaseUnused();
  void drawTree(GameObject& object, Vec2 parentCentre);
  CanvasRect drawImage(const GameObject& object, const Image& image, Vec2 centre, Vec2 size);
  CanvasRect drawMovie(GameObject& object, const Movie& movie, Vec2 centre, Vec2 size);
  void drawMoviePlaceholder(const GameObject& object, const Movie& movie, const CanvasRect& area);
  void drawScene(const std::string& name, const CanvasRect& area, Color tint);
  void drawCard(const std::string& name, const CanvasRect& area, Color tint);
  void drawPlate(const std::string& name, const interface_style::Look& look, const CanvasRect& area,
                 Color tint);
  void drawPlate(const std::string& name, SDL_Color colour, SDL_Color border,
                 placeholder_art::CardShape shape, const CanvasRect& area, Color tint);
  void drawSprite(const std::string& name, const CanvasRect& area, Color tint);
  void drawFace(const GameObject& object, const std::string& name, const CanvasRect& area, Color tint);
  void drawCaption(const std::u16string& caption, const CanvasRect& area, Color tint, bool small);
  void drawNameTag(const std::string& name, const CanvasRect& area);
  struct Label {
    SurfacePtr surface;
    SDL_Rect at{};
  };
  struct PlacedLabel {
    SDL_Texture* texture = nullptr;
    SDL_Rect at{};
  };
  Label makeLabel(const std::string& name, float fontSize, float maxWidth, SDL_Point centre, SDL_Color color,
                  SDL_Color background) const;
  PlacedLabel nameLabel(const std::string& name, float fontSize, float maxWidth, SDL_Point centre,
                        SDL_Color color, SDL_Color background);
  static LetterVisibility letterVisibility(const GameObject& object);
  void drawLabel(const TextLabel& label, const CanvasRect& area, const LetterVisibility& visibility);
  void drawInput(const TextInput& input, const CanvasRect& area, bool boxDrawn);
  void drawLetters(const TextLayout& layout, Vec2 anchor, float fontSize, Color color,
                   const LetterVisibility& visibility = {});
  // The focus ring round the focused button's area, over everything but the problems panel.
  void drawFocusRing(const CanvasRect& button);
  void fill(const CanvasRect& area, SDL_Color color, Color tint);
  void fillPixels(const SDL_Rect& area, SDL_Color color, Color tint);
  // `target` on the canvas, from its top left.
  void drawTexture(SDL_Texture* texture, const SDL_FRect& target, Color tint, std::uint64_t version = 0);
  // `at` in window pixels; a source of width 0: the whole texture, drawn at its own size.
  void drawPixels(SDL_Texture* texture, SDL_Rect at, Color tint, const SDL_Rect* source = nullptr);
  // A box of the canvas in whole window pixels.
  SDL_Rect pixelBox(const CanvasRect& area) const;
  void noteMissing(char32_t codePoint, const TextLayout& layout);
  int pixelsOf(float units) const;

  SDL_Texture* picture(const std::string& name);
  SDL_Texture* madePicture(const std::string& name, const std::vector<std::uint8_t>& png);
  template <class Make>
  SDL_Texture* placeholder(const std::string& name, const PlaceholderShape& shape, Make&& make,
                           std::optional<SDL_ScaleMode> scale = std::nullopt);

  SDL_Renderer* renderer_;
  const SdlFontMetrics& fonts_;
  std::filesystem::path assetsDir_;
  Log& log_;
  GlyphCache glyphs_;
  std::map<char32_t, MissingLetter> missingLetters_;
  DrawList list_;
  CanvasView view_;  // the part of the page being drawn
  PageLayout layout_;
  std::array<CanvasView, kFrameSlots> slotViews_;
  FrameSlot slot_ = FrameSlot::Stage;
  std::unique_ptr<LineBreaker> reflowBreaker_;           // made when a text is first broken again
  std::unordered_map<const void*, KeptLayout> reflows_;  // by label, as layouts_
  std::uint64_t frame_ = 0;
  std::weak_ptr<GameObject> firstRoot_;  // of the last frame: gone once its scene is left
  bool drewLastFrame_ = false;
  bool held_ = false;
  bool namesShown_ = false;
  bool highContrast_ = false;  // the engine's, as of the frame being drawn
  DrawnObjects drawn_;
  SpriteFaces spriteFaces_;  // the sprites drawn so far this frame, for the faces over them
  const TextEntry* entry_ = nullptr;
  MovieFrames* movies_ = nullptr;
  std::unordered_map<std::string, Kept> pictures_;
  std::unordered_map<std::string, std::vector<Placeholder>> placeholders_;  // by name
  std::unordered_map<const void*, KeptLayout> layouts_;                     // by what shows the text
  std::vector<std::string> panel_;
  std::vector<std::string> warnings_;
  std::u16string panelText_;                   // panel_ as drawn: wrapped to the panel's width
  std::u16string warningText_;                 // warnings_ likewise
  std::unique_ptr<LineBreaker> panelBreaker_;  // by phrases, made when a panel is first shown
  std::vector<CanvasRect> panelBoxes_;         // where the last frame drew the panel
};

}  // namespace platform::sdl
