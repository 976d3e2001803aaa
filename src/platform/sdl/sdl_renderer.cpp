#include "platform/sdl/sdl_renderer.h"
#include "platform/reading_controls.h"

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

// Made on first use and kept until a scene that does not draw it begins.
template <class Make>
SDL_Texture* SdlRenderer::placeholder(const std::string& name, const PlaceholderShape& shape, Make&& make) {
  auto named = placeholders_.find(name);
  if (named == placeholders_.end()) named = placeholders_.emplace(name, std::vector<Placeholder>()).first;
  std::vector<Placeholder>& made = named->second;
  auto it = std::find_if(made.begin(), made.end(), [&](const Placeholder& p) { return p.shape == shape; });
  if (it == made.end()) {
    Placeholder placeholder{shape, {}};
    if (SurfacePtr surface = make()) {
      placeholder.kept.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      if (placeholder.kept.texture)
        SDL_SetTextureBlendMode(placeholder.kept.texture.get(), SDL_BLENDMODE_BLEND);
    }
    made.push_back(std::move(placeholder));
    it = made.end() - 1;
  }
  it->kept.lastFrame = frame_;
  return it->kept.texture.get();
}

void SdlRenderer::render(const Engine& engine) {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
  view_ = CanvasView::fit(width, height);
  ++frame_;
  list_.begin(view_);
  drawn_.clear();
  bool first = true;
  bool newScene = false;
  engine.forEachRoot([&](GameObject& root) {
    if (first) newScene = startsAScene(root);
    first = false;
    drawTree(root, Vec2{});
  });
  drawReadingMode();
  if (movies_ != nullptr) movies_->endFrame();
  drewLastFrame_ = !held_ && list_.draw(renderer_);
  // Only what the frame just made did not use is let go: neither the window's last frame nor the composed
  // page holds it, so no texture made later at the same address can pass for it in the draw list.
  glyphs_.endFrame();
  std::erase_if(layouts_, [this](const auto& kept) { return kept.second.lastFrame != frame_; });
  if (newScene) releaseUnused();
}

// A small tag in the top right corner, over everything, while the pages turn by themselves.
void SdlRenderer::drawReadingMode() {
  if (modes_ == nullptr) return;
  const char* mode = modes_->skipping() ? "スキップ" : modes_->autoReading() ? "オート" : nullptr;
  if (mode == nullptr) return;
  constexpr float kTagSize = 26;
  SDL_FPoint centre = view_.toPixels(static_cast<float>(kCanvasWidth) - 100, 34);
  PlacedLabel tag = nameLabel(mode, kTagSize, 180, {nearestPixel(centre.x), nearestPixel(centre.y)},
                              SDL_Color{255, 255, 255, 255}, SDL_Color{20, 20, 28, 170});
  if (tag.texture != nullptr) drawPixels(tag.texture, tag.at, Color{1, 1, 1, 1});
}

// A text's layout from the last frame, as long as the text and its size stay.
const TextLayout& SdlRenderer::layoutOf(const void* owner, std::u16string_view text, float fontSize,
                                        TextAlign align) {
  KeptLayout& kept = layouts_[owner];
  if (!kept.layout || kept.text != text || kept.fontSize != fontSize || kept.align != align) {
    kept.text = text;
    kept.fontSize = fontSize;
    kept.align = align;
    kept.layout.emplace(text, fontSize, align, fonts_);
  }
  kept.lastFrame = frame_;
  return *kept.layout;
}

std::size_t SdlRenderer::cachedTextures() const {
  std::size_t count = pictures_.size();
  for (const auto& [name, made] : placeholders_) count += made.size();
  return count;
}

std::size_t SdlRenderer::textureBytes() const {
  std::size_t bytes = 0;
  auto add = [&bytes](const Kept& kept) {
    int w = 0, h = 0;
    if (kept.texture && SDL_QueryTexture(kept.texture.get(), nullptr, nullptr, &w, &h) == 0)
      bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  };
  for (const auto& [name, kept] : pictures_) add(kept);
  for (const auto& [name, made] : placeholders_)
    for (const Placeholder& p : made) add(p.kept);
  return bytes;
}

void SdlRenderer::holdDrawing(bool hold) {
  held_ = hold;
  if (!hold) list_.invalidate();
}

// A scene load replaces every object, so the first root of the last frame is gone.
bool SdlRenderer::startsAScene(GameObject& firstRoot) {
  std::shared_ptr<GameObject> last = firstRoot_.lock();
  std::weak_ptr<GameObject> now = firstRoot.weak_from_this();
  firstRoot_ = now;
  return last == nullptr || last.get() != &firstRoot;
}

// Pictures of the scene left that the new one does not draw; names without an art file are kept, so
// that their files are not looked for again.
void SdlRenderer::releaseUnused() {
  for (auto& [name, made] : placeholders_)
    std::erase_if(made, [this](const Placeholder& p) { return p.kept.lastFrame != frame_; });
  std::erase_if(placeholders_, [](const auto& named) { return named.second.empty(); });
  std::erase_if(pictures_, [this](const auto& kept) {
    return kept.second.texture != nullptr && kept.second.lastFrame != frame_;
  });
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
    drawBackgroundLabel(image.picture, area, image.tint);
  } else if (image.style == PictureStyle::Sprite) {
    drawSprite(image.picture, area, image.tint);
  } else {
    drawCard(image.picture, area, image.tint);
  }
  return area;
}

// The picture's name in the bottom left corner, a little dimmed.
void SdlRenderer::drawBackgroundLabel(const std::string& name, const CanvasRect& area, Color tint) {
  int size = pixelsOf(kBackgroundLabelSize);
  SDL_Texture* label =
      placeholder(name, {'B', size}, [&] { return placeholder_art::nameLabel(name, fonts_, size); });
  if (label == nullptr) return;
  int w = 0, h = 0;
  SDL_QueryTexture(label, nullptr, nullptr, &w, &h);
  SDL_FRect corner = toScreen(area);
  SDL_FPoint at = view_.toPixels(corner.x + 16, corner.y + corner.h - 12);
  Color dim = tint;
  dim.a *= 0.7f;
  drawPixels(label, {nearestPixel(at.x), nearestPixel(at.y) - h, w, h}, dim);
}

namespace {

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

// Four corners from one small picture, the rest as bands of the border's and the card's colour, and the
// name written on the card's colour in a hole left in it: nothing overlaps, so a translucent card looks
// as the single picture of it would.
void SdlRenderer::drawCard(const std::string& name, const CanvasRect& area, Color tint) {
  SDL_Rect box = pixelBox(area);
  if (box.w <= 0 || box.h <= 0) return;
  SDL_Color colour = placeholder_art::colorOf(name);
  SDL_Color border = placeholder_art::lighter(colour);
  placeholder_art::CardShape shape = placeholder_art::cardShape(box.w, box.h);
  int r = shape.radius, b = shape.border;
  // Interface chrome ("ui/Button") carries its own text; naming the missing file there would only be
  // noise over it.
  bool named = !name.starts_with("ui/");
  float units = std::min(area.size.x, area.size.y);
  float nameSize = std::clamp(std::floor(area.size.y / 6), 10.0f, 48.0f);
  float nameWidth = area.size.x - 4 * std::max(2.0f, std::floor(units / 60)) - 8;
  SDL_Point middle{box.x + box.w / 2, box.y + box.h / 2};

  if (r <= b || box.w <= 2 * r || box.h <= 2 * r) {
    // Too small for bands: the card whole, its name on it.
    SDL_Texture* whole = placeholder(name, {'c', box.w, box.h}, [&] {
      SurfacePtr card = placeholder_art::card(colour, box.w, box.h, shape);
      Label label = makeLabel(name, nameSize, nameWidth, {0, 0}, placeholder_art::readableOn(colour), {});
      if (card && named && label.surface) {
        SDL_Rect at{box.w / 2 - label.surface->w / 2, box.h / 2 - label.surface->h / 2, label.surface->w,
                    label.surface->h};
        SDL_SetSurfaceBlendMode(label.surface.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(label.surface.get(), nullptr, card.get(), &at);
      }
      return card;
    });
    if (whole != nullptr) drawPixels(whole, box, tint);
    return;
  }

  int right = box.x + box.w - r, bottom = box.y + box.h - r;
  int middleWidth = box.w - 2 * r, middleHeight = box.h - 2 * r;
  SDL_Rect centre{box.x + r, box.y + b, middleWidth, box.h - 2 * b};
  SDL_Rect sides[] = {{box.x + b, box.y + r, r - b, middleHeight}, {right, box.y + r, r - b, middleHeight}};
  SDL_Rect band{box.x + b, box.y + r, box.w - 2 * b, middleHeight};
  SDL_Color ink = placeholder_art::readableOn(colour);
  PlacedLabel label;
  bool inHole = false;
  if (named) {
    label = nameLabel(name, nameSize, nameWidth, middle, ink, colour);
    inHole = label.texture != nullptr && (contains(centre, label.at) || contains(band, label.at));
    if (label.texture != nullptr && !inHole) label = nameLabel(name, nameSize, nameWidth, middle, ink, {});
  }
  SDL_Rect hole = inHole ? label.at : SDL_Rect{};

  if (SDL_Texture* corners = placeholder(
          name, {'C', r, b}, [&] { return placeholder_art::card(colour, 2 * r, 2 * r, shape); })) {
    SDL_Rect sources[] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
    SDL_Rect targets[] = {
        {box.x, box.y, r, r}, {right, box.y, r, r}, {box.x, bottom, r, r}, {right, bottom, r, r}};
    for (int i = 0; i < 4; ++i) drawPixels(corners, targets[i], tint, &sources[i]);
  }
  fillPixels({box.x + r, box.y, middleWidth, b}, border, tint);
  fillPixels({box.x + r, box.y + box.h - b, middleWidth, b}, border, tint);
  fillPixels({box.x, box.y + r, b, middleHeight}, border, tint);
  fillPixels({box.x + box.w - b, box.y + r, b, middleHeight}, border, tint);
  fillAround(centre, hole, colour, tint);
  for (const SDL_Rect& side : sides) fillAround(side, hole, colour, tint);
  if (label.texture != nullptr) drawPixels(label.texture, label.at, tint);
}

// Head and shoulders from a picture, the body below them a plain box with the name in a hole in it.
void SdlRenderer::drawSprite(const std::string& name, const CanvasRect& area, Color tint) {
  SDL_Rect box = pixelBox(area);
  if (box.w <= 0 || box.h <= 0) return;
  SDL_Color colour = placeholder_art::colorOf(name);
  // A silhouette larger than a texture may be is made smaller and stretched.
  int shrink = (std::max(box.w, box.h) + kLargestTexture - 1) / kLargestTexture;
  int w = std::max(box.w / shrink, 1), h = std::max(box.h / shrink, 1);
  placeholder_art::SpriteShape shape = placeholder_art::spriteShape(w, h);
  float sx = static_cast<float>(box.w) / static_cast<float>(w);
  float sy = static_cast<float>(box.h) / static_cast<float>(h);
  auto x = [&](int at) { return box.x + nearestPixel(static_cast<float>(at) * sx); };
  auto y = [&](int at) { return box.y + nearestPixel(static_cast<float>(at) * sy); };
  int left = x(shape.bodyLeft), right = x(shape.bodyLeft + shape.bodyWidth), top = y(shape.topHeight);
  SDL_Rect body{left, top, right - left, box.y + box.h - top};

  // The name's size and place as if the silhouette were drawn on the canvas.
  float bodyTop = static_cast<float>(shape.bodyTop) * sy / view_.scale;
  float bodyWidth = static_cast<float>(shape.bodyWidth) * sx / view_.scale;
  float nameSize = std::clamp(std::floor(area.size.x / 8), 10.0f, 40.0f);
  SDL_Point middle{box.x + box.w / 2,
                   y(shape.bodyTop) + nearestPixel((area.size.y - bodyTop) / 3 * view_.scale)};
  SDL_Color ink = placeholder_art::readableOn(colour);
  PlacedLabel label = nameLabel(name, nameSize, bodyWidth - 12, middle, ink, colour);
  bool inHole = label.texture != nullptr && contains(body, label.at);
  if (label.texture != nullptr && !inHole) label = nameLabel(name, nameSize, bodyWidth - 12, middle, ink, {});

  if (shape.topHeight > 0 && shape.bodyWidth > 0) {
    SDL_Texture* head =
        placeholder(name, {'S', w, h}, [&] { return placeholder_art::spriteTop(colour, w, h); });
    if (head != nullptr) drawPixels(head, {left, box.y, right - left, top - box.y}, tint);
  }
  fillAround(body, inHole ? label.at : SDL_Rect{}, colour, tint);
  if (label.texture != nullptr) drawPixels(label.texture, label.at, tint);
}

// A placeholder's name, its size and width in canvas units, made at the window's scale.
SdlRenderer::Label SdlRenderer::makeLabel(const std::string& name, float fontSize, float maxWidth,
                                          SDL_Point centre, SDL_Color color, SDL_Color background) const {
  Label label;
  if (name.empty()) return label;
  int widest = std::max(1, static_cast<int>(std::floor(maxWidth * view_.scale)));
  label.surface = placeholder_art::fittedName(name, fonts_, pixelsOf(fontSize), widest, color, background);
  if (label.surface)
    label.at = {centre.x - label.surface->w / 2, centre.y - label.surface->h / 2, label.surface->w,
                label.surface->h};
  return label;
}

// The same, kept as a texture, centred on `centre` (window pixels).
SdlRenderer::PlacedLabel SdlRenderer::nameLabel(const std::string& name, float fontSize, float maxWidth,
                                                SDL_Point centre, SDL_Color color, SDL_Color background) {
  PlacedLabel placed;
  if (name.empty()) return placed;
  auto packed = [](SDL_Color c) { return (c.r << 24) | (c.g << 16) | (c.b << 8) | c.a; };
  PlaceholderShape shape{'N', pixelsOf(fontSize), static_cast<int>(std::floor(maxWidth * view_.scale)),
                         packed(color), packed(background)};
  placed.texture = placeholder(
      name, shape, [&] { return makeLabel(name, fontSize, maxWidth, centre, color, background).surface; });
  if (placed.texture == nullptr) return placed;
  int w = 0, h = 0;
  SDL_QueryTexture(placed.texture, nullptr, nullptr, &w, &h);
  placed.at = {centre.x - w / 2, centre.y - h / 2, w, h};
  return placed;
}

// `area` but for `hole`, in up to four bands.
void SdlRenderer::fillAround(const SDL_Rect& area, const SDL_Rect& hole, SDL_Color color, Color tint) {
  SDL_Rect cut{};
  if (hole.w <= 0 || hole.h <= 0 || SDL_IntersectRect(&area, &hole, &cut) == SDL_FALSE) {
    fillPixels(area, color, tint);
    return;
  }
  fillPixels({area.x, area.y, area.w, cut.y - area.y}, color, tint);
  fillPixels({area.x, cut.y + cut.h, area.w, area.y + area.h - cut.y - cut.h}, color, tint);
  fillPixels({area.x, cut.y, cut.x - area.x, cut.h}, color, tint);
  fillPixels({cut.x + cut.w, cut.y, area.x + area.w - cut.x - cut.w, cut.h}, color, tint);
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
  const TextLayout& layout = layoutOf(&name, text, fontSize, TextAlign::Center);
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
  const TextLayout& layout = layoutOf(&label, label.text, label.fontSize, label.align);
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

  SDL_FRect pixels = view_.toPixels(box);
  int clipLeft = static_cast<int>(std::floor(pixels.x)), clipTop = static_cast<int>(std::floor(pixels.y));
  SDL_Rect clip{clipLeft, clipTop, static_cast<int>(std::ceil(pixels.x + pixels.w)) - clipLeft,
                static_cast<int>(std::ceil(pixels.y + pixels.h)) - clipTop};
  list_.clip(&clip);
  bool showPlaceholder = input.text.empty() && composition.empty();
  std::u16string shown = showPlaceholder ? input.placeholder : input.text + composition;
  const TextLayout& layout = layoutOf(&input, shown, fontSize, TextAlign::Left);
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
    list_.fill(view_.toPixels(underline), {255, 255, 255, 255});
  }
  if (focused && (SDL_GetTicks() / 530) % 2 == 0) {
    float x = showPlaceholder ? 0 : layout.endX();
    SDL_FRect caret{screenX(anchor.x + x) + 1, screenY(anchor.y) + 2, 2, layout.lineHeight() - 4};
    list_.fill(view_.toPixels(caret), {255, 255, 255, 255});
  }
  list_.clip(nullptr);
}

// Each letter made at the size it has in the window and drawn at whole pixels, unstretched.
void SdlRenderer::drawLetters(const TextLayout& layout, Vec2 anchor, float fontSize, Color color,
                              const LetterVisibility& visibility) {
  int pixelSize = SdlFontMetrics::pixelSize(fontSize * view_.scale);
  float left = screenX(anchor.x);
  float top = screenY(anchor.y);
  for (const PlacedLetter& letter : layout.letters()) {
    if (letter.unit + letter.units > visibility.visibleUnits) break;
    float opacity = visibility.opacityOf(letter);
    if (!(opacity > 0)) continue;
    const Glyph* glyph = glyphs_.get(letter.codePoint, pixelSize);
    if (glyph == nullptr) continue;
    SDL_FPoint at = view_.toPixels(left + letter.x, top + letter.y);
    drawPixels(glyph->texture, {nearestPixel(at.x), nearestPixel(at.y), glyph->width, glyph->height},
               {color.r, color.g, color.b, color.a * opacity});
  }
}

SDL_Rect SdlRenderer::pixelBox(const CanvasRect& area) const {
  SDL_FRect r = view_.toPixels(toScreen(area));
  int left = nearestPixel(r.x), top = nearestPixel(r.y);
  return {left, top, nearestPixel(r.x + r.w) - left, nearestPixel(r.y + r.h) - top};
}

int SdlRenderer::pixelsOf(float units) const {
  return SdlFontMetrics::pixelSize(units * view_.scale);
}

namespace {

SDL_Color tinted(SDL_Color color, Color tint) {
  Color c = fromBytes(color);
  return {toByte(c.r * tint.r), toByte(c.g * tint.g), toByte(c.b * tint.b), toByte(c.a * tint.a)};
}

SDL_Color modulation(Color tint) {
  return {toByte(tint.r), toByte(tint.g), toByte(tint.b), toByte(tint.a)};
}

SDL_FRect floats(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

}  // namespace

void SdlRenderer::fill(const CanvasRect& area, SDL_Color color, Color tint) {
  list_.fill(view_.toPixels(toScreen(area)), tinted(color, tint));
}

void SdlRenderer::fillPixels(const SDL_Rect& area, SDL_Color color, Color tint) {
  if (area.w <= 0 || area.h <= 0) return;
  list_.fill(floats(area), tinted(color, tint));
}

void SdlRenderer::drawTexture(SDL_Texture* texture, const SDL_FRect& target, Color tint,
                              std::uint64_t version) {
  if (!(tint.a > 0)) return;
  list_.copy(texture, view_.toPixels(target), modulation(tint), version);
}

void SdlRenderer::drawPixels(SDL_Texture* texture, SDL_Rect at, Color tint, const SDL_Rect* source) {
  if (!(tint.a > 0) || at.w <= 0 || at.h <= 0) return;
  list_.copy(texture, floats(at), modulation(tint), 0, source);
}

SDL_Texture* SdlRenderer::picture(const std::string& name) {
  auto it = pictures_.find(name);
  if (it == pictures_.end()) {
    TexturePtr texture;
    if (auto file = findAsset(assetsDir_, name, {".png", ".jpg", ".jpeg", ".webp"})) {
      texture.reset(IMG_LoadTexture(renderer_, file->c_str()));
      if (texture)
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
      else
        log_.write("picture " + file->string() + " cannot be read (" + IMG_GetError() +
                   "); drawing a placeholder");
    }
    it = pictures_.emplace(name, Kept{std::move(texture), 0}).first;
  }
  it->second.lastFrame = frame_;
  return it->second.texture.get();
}

}  // namespace platform::sdl
