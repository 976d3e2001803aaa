#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine.h"
#include "platform/letter_effects.h"
#include "platform/log.h"
#include "platform/movie.h"
#include "platform/sdl/asset_files.h"
#include "platform/sdl/movie_frames.h"
#include "platform/sdl/placeholder_art.h"
#include "platform/sdl/sdl_font_metrics.h"
#include "platform/sdl/text_entry.h"
#include "platform/text_input.h"
#include "platform/text_label.h"
#include "platform/utf.h"

namespace platform::sdl {
namespace {

constexpr int kLargestTexture = 4096;
constexpr float kBackgroundLabelSize = 22;

int texturePixels(float units) {
  return std::clamp(static_cast<int>(std::ceil(units)), 1, kLargestTexture);
}

Color fromBytes(SDL_Color c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const SdlFontMetrics& fonts, std::filesystem::path assetsDir,
                         Log& log)
    : renderer_(renderer),
      fonts_(fonts),
      assetsDir_(std::move(assetsDir)),
      log_(log),
      glyphs_(renderer, fonts) {
  // Loads the decoders now rather than at the first picture; IMG_Load would load them on demand anyway.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
}

void SdlRenderer::render(const Engine& engine) {
  list_.begin();
  drawn_.clear();
  engine.forEachRoot([&](GameObject& root) { drawTree(root, Vec2{}); });
  if (movies_ != nullptr) movies_->endFrame();
  drewLastFrame_ = !held_ && list_.draw(renderer_);
}

void SdlRenderer::holdDrawing(bool hold) {
  held_ = hold;
  if (!hold) list_.invalidate();
}

void SdlRenderer::drawTree(GameObject& object, Vec2 parentCentre) {
  if (!object.activeInHierarchy()) return;
  Vec2 centre{parentCentre.x + object.rect.position.x, parentCentre.y + object.rect.position.y};
  CanvasRect own{centre, object.rect.size};
  CanvasRect area = own;
  auto* image = object.getComponent<Image>();
  bool imageShown = image != nullptr && image->enabled();
  if (imageShown) area = drawImage(*image, centre, object.rect.size);
  if (auto* movie = object.getComponent<Movie>(); movie != nullptr && movie->enabled())
    area = drawMovie(object, *movie, centre, object.rect.size);
  if (auto* input = object.getComponent<TextInput>(); input != nullptr && input->enabled()) {
    if (!hasArea(area.size)) area.size = {400, 60};
    drawInput(*input, area, imageShown);
  }
  if (auto* label = object.getComponent<TextLabel>(); label != nullptr && label->enabled())
    drawLabel(*label, own, letterVisibility(object));
  drawn_.add(object, area);
  for (const auto& child : object.children()) drawTree(*child, centre);
}

CanvasRect SdlRenderer::drawImage(const Image& image, Vec2 centre, Vec2 size) {
  SDL_Texture* file = picture(image.picture);
  CanvasRect area{centre, size};
  if (!hasArea(size)) {
    if (image.style == PictureStyle::Background) {
      area.size = {kCanvasWidth, kCanvasHeight};
    } else if (file != nullptr) {
      int w = 0, h = 0;
      SDL_QueryTexture(file, nullptr, nullptr, &w, &h);
      area.size = {static_cast<float>(w), static_cast<float>(h)};
    } else if (image.style == PictureStyle::Sprite) {
      area.size = {placeholder_art::kSpriteWidth, placeholder_art::kSpriteHeight};
    } else {
      area.size = {placeholder_art::kCardWidth, placeholder_art::kCardHeight};
    }
  }
  if (!(image.tint.a > 0)) return area;

  if (file != nullptr) {
    drawTexture(file, toScreen(area), image.tint);
  } else if (image.colour) {
    const Color& own = *image.colour;
    fill(area, {toByte(own.r), toByte(own.g), toByte(own.b), toByte(own.a)}, image.tint);
  } else if (image.style == PictureStyle::Background) {
    fill(area, placeholder_art::backgroundColorOf(image.picture), image.tint);
    if (SDL_Texture* label = placeholder(PictureStyle::Background, image.picture, 0, 0)) {
      int w = 0, h = 0;
      SDL_QueryTexture(label, nullptr, nullptr, &w, &h);
      SDL_FRect corner = toScreen(area);
      SDL_FRect at{corner.x + 16, corner.y + corner.h - static_cast<float>(h) - 12, static_cast<float>(w),
                   static_cast<float>(h)};
      Color dim = image.tint;
      dim.a *= 0.7f;
      drawTexture(label, at, dim);
    }
  } else {
    SDL_Texture* art =
        placeholder(image.style, image.picture, texturePixels(area.size.x), texturePixels(area.size.y));
    if (art != nullptr) drawTexture(art, toScreen(area), image.tint);
  }
  return area;
}

// A movie fills its object's box, or the whole canvas when the box has no size, keeping its shape.
CanvasRect SdlRenderer::drawMovie(GameObject& object, const Movie& movie, Vec2 centre, Vec2 size) {
  CanvasRect area{centre, hasArea(size) ? size : Vec2{kCanvasWidth, kCanvasHeight}};
  MoviePicture picture = movies_ != nullptr ? movies_->frame(object, movie) : MoviePicture{};
  if (picture.texture == nullptr || picture.width <= 0 || picture.height <= 0) {
    drawMoviePlaceholder(object.name(), movie.elapsed(), area);
    return area;
  }
  float scale = std::min(area.size.x / static_cast<float>(picture.width),
                         area.size.y / static_cast<float>(picture.height));
  CanvasRect fitted{centre,
                    {static_cast<float>(picture.width) * scale, static_cast<float>(picture.height) * scale}};
  drawTexture(picture.texture, toScreen(fitted), Color::white(), picture.version);
  return area;
}

// The object's name and how long it has been playing, so that a tester sees the movie run its course.
void SdlRenderer::drawMoviePlaceholder(const std::string& name, float elapsed, const CanvasRect& area) {
  fill(area, placeholder_art::backgroundColorOf(name), Color::white());
  int seconds = static_cast<int>(std::max(0.0f, elapsed));
  char clock[16];
  std::snprintf(clock, sizeof clock, "  %d:%02d", seconds / 60, seconds % 60);
  auto text = utf8ToUtf16(name + clock).value_or(u"");
  float fontSize = std::clamp(area.size.y / 12, 14.0f, 64.0f);
  TextLayout layout(text, fontSize, TextAlign::Center, fonts_);
  drawLetters(layout, {area.centre.x, area.centre.y + layout.height() / 2}, fontSize, Color::white());
}

// The typewriter's two effects, when they are on, decide which letters show.
LetterVisibility SdlRenderer::letterVisibility(const GameObject& object) {
  LetterVisibility visibility;
  if (auto* limit = object.getComponent<LetterLimit>(); limit != nullptr && limit->enabled())
    visibility.visibleUnits = static_cast<std::size_t>(std::max(0, limit->count));
  if (auto* fading = object.getComponent<LetterOpacity>(); fading != nullptr && fading->enabled()) {
    visibility.fadingUnit = static_cast<std::size_t>(std::max(0, fading->index));
    visibility.fadingOpacity = static_cast<float>(fading->opacity) / 255.0f;
  }
  return visibility;
}

void SdlRenderer::drawLabel(const TextLabel& label, const CanvasRect& area,
                            const LetterVisibility& visibility) {
  if (label.text.empty() || !(label.color.a > 0)) return;
  TextLayout layout(label.text, label.fontSize, label.align, fonts_);
  Vec2 anchor;
  anchor.x = label.align == TextAlign::Center ? area.centre.x : area.left();
  // Centred text sits in the middle of its box, as does a label without a height; other text starts
  // at the box's top.
  bool middle = label.align == TextAlign::Center || !(area.size.y > 0);
  anchor.y = middle ? area.centre.y + layout.height() / 2 : area.top();
  drawLetters(layout, anchor, label.fontSize, label.color, visibility);
}

void SdlRenderer::drawInput(const TextInput& input, const CanvasRect& area, bool boxDrawn) {
  SDL_FRect box = toScreen(area);
  if (!boxDrawn) {
    // The frame as four filled bars: one-pixel lines vanish when the canvas is scaled down.
    constexpr SDL_Color kFrame{190, 190, 205, 255};
    constexpr float kLine = 2;
    fill(area, {24, 24, 32, 220}, Color::white());
    fill({{area.centre.x, area.top() - kLine / 2}, {area.size.x, kLine}}, kFrame, Color::white());
    fill({{area.centre.x, area.top() - area.size.y + kLine / 2}, {area.size.x, kLine}}, kFrame,
         Color::white());
    fill({{area.left() + kLine / 2, area.centre.y}, {kLine, area.size.y}}, kFrame, Color::white());
    fill({{area.left() + area.size.x - kLine / 2, area.centre.y}, {kLine, area.size.y}}, kFrame,
         Color::white());
  }
  bool focused = entry_ != nullptr && entry_->input() == &input;
  const std::u16string& composition = focused ? entry_->composition : std::u16string();
  float fontSize = std::clamp(area.size.y * 0.5f, 14.0f, 48.0f);
  float padding = std::min(12.0f, area.size.x / 10);

  SDL_Rect clip{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(std::ceil(box.w)),
                static_cast<int>(std::ceil(box.h))};
  list_.clip(&clip);
  bool showPlaceholder = input.text.empty() && composition.empty();
  std::u16string shown = showPlaceholder ? input.placeholder : input.text + composition;
  TextLayout layout(shown, fontSize, TextAlign::Left, fonts_);
  Vec2 anchor{area.left() + padding, area.centre.y + layout.lineHeight() / 2};
  drawLetters(layout, anchor, fontSize, showPlaceholder ? Color{0.6f, 0.6f, 0.62f, 1} : Color::white());

  if (!composition.empty()) {
    // Composed letters follow the typed ones, so the first composed letter's place is where the line starts.
    float from = layout.endX();
    for (const PlacedLetter& letter : layout.letters())
      if (letter.unit == input.text.size()) {
        from = letter.x;
        break;
      }
    SDL_FRect underline{screenX(anchor.x + from), screenY(anchor.y) + layout.lineHeight() - 3,
                        layout.endX() - from, 2};
    list_.fill(underline, {255, 255, 255, 255});
  }
  if (focused && (SDL_GetTicks() / 530) % 2 == 0) {
    float x = showPlaceholder ? 0 : layout.endX();
    SDL_FRect caret{screenX(anchor.x + x) + 1, screenY(anchor.y) + 2, 2, layout.lineHeight() - 4};
    list_.fill(caret, {255, 255, 255, 255});
  }
  list_.clip(nullptr);
}

void SdlRenderer::drawLetters(const TextLayout& layout, Vec2 anchor, float fontSize, Color color,
                              const LetterVisibility& visibility) {
  int pixelSize = SdlFontMetrics::pixelSize(fontSize);
  float scale = fontSize / static_cast<float>(pixelSize);
  float left = screenX(anchor.x);
  float top = screenY(anchor.y);
  for (const PlacedLetter& letter : layout.letters()) {
    if (letter.unit + letter.units > visibility.visibleUnits) break;
    float opacity = visibility.opacityOf(letter);
    if (!(opacity > 0)) continue;
    const Glyph* glyph = glyphs_.get(letter.codePoint, pixelSize);
    if (glyph == nullptr) continue;
    SDL_FRect at{left + letter.x, top + letter.y, static_cast<float>(glyph->width) * scale,
                 static_cast<float>(glyph->height) * scale};
    drawTexture(glyph->texture, at, {color.r, color.g, color.b, color.a * opacity});
  }
}

void SdlRenderer::fill(const CanvasRect& area, SDL_Color color, Color tint) {
  Color c = fromBytes(color);
  list_.fill(toScreen(area),
             {toByte(c.r * tint.r), toByte(c.g * tint.g), toByte(c.b * tint.b), toByte(c.a * tint.a)});
}

void SdlRenderer::drawTexture(SDL_Texture* texture, const SDL_FRect& target, Color tint,
                              std::uint64_t version) {
  if (!(tint.a > 0)) return;
  list_.copy(texture, target, {toByte(tint.r), toByte(tint.g), toByte(tint.b), toByte(tint.a)}, version);
}

SDL_Texture* SdlRenderer::picture(const std::string& name) {
  auto it = pictures_.find(name);
  if (it != pictures_.end()) return it->second.get();
  TexturePtr texture;
  if (auto file = findAsset(assetsDir_, name, {".png", ".jpg", ".jpeg", ".webp"})) {
    texture.reset(IMG_LoadTexture(renderer_, file->c_str()));
    if (texture)
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    else
      log_.write("picture " + file->string() + " cannot be read (" + IMG_GetError() +
                 "); drawing a placeholder");
  }
  return pictures_.emplace(name, std::move(texture)).first->second.get();
}

SDL_Texture* SdlRenderer::placeholder(PictureStyle style, const std::string& name, int width, int height) {
  char kind = style == PictureStyle::Background ? 'B' : style == PictureStyle::Sprite ? 'S' : 'C';
  std::string key = std::string(1, kind) + std::to_string(width) + "x" + std::to_string(height) + ":" + name;
  auto it = placeholders_.find(key);
  if (it != placeholders_.end()) return it->second.get();
  SurfacePtr surface;
  switch (style) {
    case PictureStyle::Background:
      surface = placeholder_art::nameLabel(name, fonts_, static_cast<int>(kBackgroundLabelSize));
      break;
    case PictureStyle::Sprite:
      surface = placeholder_art::sprite(name, width, height, fonts_);
      break;
    case PictureStyle::Card:
      surface = placeholder_art::card(name, width, height, fonts_);
      break;
  }
  TexturePtr texture;
  if (surface) {
    texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  }
  return placeholders_.emplace(key, std::move(texture)).first->second.get();
}

}  // namespace platform::sdl
