#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "platform/asset_files.h"
#include "platform/engine.h"
#include "platform/letter_effects.h"
#include "platform/log.h"
#include "platform/movie.h"
#include "platform/sdl/interface_style.h"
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
// The name tags of --show-names, in canvas units: small, and still legible in a small window.
constexpr float kNameTagSize = 17;
// Under a caption that stands in for a picture (a day title), so that it reads over any page.
constexpr SDL_Color kCaptionBand{10, 10, 18, 190};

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

// Made on first use and kept until a scene that does not draw it begins. Its scale mode is set here, once:
// SDL's GL renderers bind a texture to set it, behind the back of the renderer's own record of what is
// bound, so set between frames it makes the next copy of the texture last drawn sample this one instead
// (on the web, the composed page drawn as a stretched background, letters as scraps of a picture).
template <class Make>
SDL_Texture* SdlRenderer::placeholder(const std::string& name, const PlaceholderShape& shape, Make&& make,
                                      std::optional<SDL_ScaleMode> scale) {
  auto named = placeholders_.find(name);
  if (named == placeholders_.end()) named = placeholders_.emplace(name, std::vector<Placeholder>()).first;
  std::vector<Placeholder>& made = named->second;
  auto it = std::find_if(made.begin(), made.end(), [&](const Placeholder& p) { return p.shape == shape; });
  if (it == made.end()) {
    Placeholder placeholder{shape, {}};
    if (SurfacePtr surface = make()) {
      placeholder.kept.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      if (placeholder.kept.texture) {
        SDL_SetTextureBlendMode(placeholder.kept.texture.get(), SDL_BLENDMODE_BLEND);
        if (scale) SDL_SetTextureScaleMode(placeholder.kept.texture.get(), *scale);
      }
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
  layOutPage(engine, width, height);
  highContrast_ = engine.highContrast();
  ++frame_;
  list_.begin(view_);
  drawn_.clear();
  spriteFaces_.clear();
  bool first = true;
  bool newScene = false;
  engine.forEachRoot([&](GameObject& root) {
    if (first) newScene = startsAScene(root);
    first = false;
    drawTree(root, Vec2{});
  });
  if (const GameObject* focused = engine.focused())
    if (auto area = drawn_.areaOf(*focused)) drawFocusRing(*area);
  if (panelShown()) drawPanel();
  if (movies_ != nullptr) movies_->endFrame();
  drewLastFrame_ = !held_ && list_.draw(renderer_);
  // Only what the frame just made did not use is let go: neither the window's last frame nor the composed
  // page holds it, so no texture made later at the same address can pass for it in the draw list.
  glyphs_.endFrame();
  std::erase_if(layouts_, [this](const auto& kept) { return kept.second.lastFrame != frame_; });
  std::erase_if(reflows_, [this](const auto& kept) { return kept.second.lastFrame != frame_; });
  if (newScene) releaseUnused();
}

namespace {

constexpr float kPanelFontSize = 22;
constexpr float kPanelMargin = 20;
// The top right corner stays free: the menu button of the story pages is there.
constexpr float kPanelWidth = kCanvasWidth - 2 * kPanelMargin - 220;
constexpr float kPanelPadding = 14;
constexpr int kPanelRowsALine = 3;

}  // namespace

namespace {

// The problems of a panel, each broken into lines by phrases and cut after three of them: the whole
// message is in the log.
std::u16string panelText(const std::vector<std::string>& lines, LineBreaker& breaker,
                         const FontMetrics& fonts) {
  const float width = kPanelWidth - 2 * kPanelPadding;
  auto fits = [&fonts, width](std::u16string_view text) {
    return TextLayout(text, kPanelFontSize, TextAlign::Left, fonts).width() <= width;
  };
  std::u16string out;
  for (const std::string& line : lines) {
    std::u16string text = utf8ToUtf16(line).value_or(u"?");
    for (char16_t& c : text)
      if (c == u'\n' || c == u'\r' || c == u'\t') c = u' ';
    const std::u16string wrapped = breaker.layout(text, width, kPanelFontSize, fonts);
    std::size_t start = 0;
    for (int row = 0; row < kPanelRowsALine && start <= wrapped.size(); ++row) {
      const std::size_t end = std::min(wrapped.find(u'\n', start), wrapped.size());
      std::u16string shown = wrapped.substr(start, end - start);
      // A piece too wide to break (a long path) is cut where it leaves the panel.
      while (shown.size() > 1 && !fits(shown)) shown.pop_back();
      start = end + 1;
      if (start <= wrapped.size() && row + 1 == kPanelRowsALine) {
        while (shown.size() > 1 && !fits(shown + u"…")) shown.pop_back();
        shown += u"…";
      }
      if (!out.empty()) out += u'\n';
      out += shown;
    }
  }
  return out;
}

}  // namespace

void SdlRenderer::showPanel(std::vector<std::string> lines, std::vector<std::string> warnings) {
  if (lines == panel_ && warnings == warnings_) return;
  panel_ = std::move(lines);
  warnings_ = std::move(warnings);
  if (!panelBreaker_ && panelShown())
    panelBreaker_ = std::make_unique<LineBreaker>(LineBreaker::Breaks::Phrases);
  panelText_ = panel_.empty() ? std::u16string() : panelText(panel_, *panelBreaker_, fonts_);
  warningText_ = warnings_.empty() ? std::u16string() : panelText(warnings_, *panelBreaker_, fonts_);
  if (!panelShown()) panelBoxes_.clear();
  list_.invalidate();
}

void SdlRenderer::drawPanel() {
  // Problems on a dark red, warnings on a dark amber below them, opaque as every panel over the page;
  // the letters white, as they read best.
  constexpr SDL_Color kProblems{90, 16, 24, 255};
  constexpr SDL_Color kWarnings{110, 72, 8, 255};
  panelBoxes_.clear();
  float top = kCanvasHeight / 2.0f - kPanelMargin;
  for (const auto& [text, owner, colour] :
       {std::tuple{&panelText_, static_cast<const void*>(&panel_), kProblems},
        std::tuple{&warningText_, static_cast<const void*>(&warnings_), kWarnings}}) {
    if (text->empty()) continue;
    const TextLayout& layout = layoutOf(owner, *text, kPanelFontSize, TextAlign::Left);
    const float height = layout.height() + 2 * kPanelPadding;
    const CanvasRect box{{-kCanvasWidth / 2.0f + kPanelMargin + kPanelWidth / 2, top - height / 2},
                         {kPanelWidth, height}};
    fill(box, colour, Color::white());
    drawLetters(layout, {box.left() + kPanelPadding, box.top() - kPanelPadding}, kPanelFontSize,
                Color::white());
    panelBoxes_.push_back(box);
    top -= height;
  }
}

bool SdlRenderer::panelCovers(Vec2 canvasPoint) const {
  return std::any_of(panelBoxes_.begin(), panelBoxes_.end(),
                     [canvasPoint](const CanvasRect& box) { return box.contains(canvasPoint); });
}

void SdlRenderer::forgetPictures() {
  pictures_.clear();
  list_.invalidate();
}

// A text's layout from the last frame, as long as the text and its size stay.
const TextLayout& SdlRenderer::layoutOf(const void* owner, std::u16string_view text, float fontSize,
                                        TextAlign align) {
  // The owner's address is only a key. Text, size and alignment are all compared, so a new object
  // at a freed address cannot be given the old one's layout.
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
    // Counted as four bytes for each pixel, so 100 by 50 adds 20000. This is an estimate from the
    // size, whatever format the texture has.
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
  // The lists built during the hold were never drawn, so the window cannot be assumed to show the
  // latest one.
  if (!hold) list_.invalidate();
}

// A scene load replaces every object, so the first root of the last frame is gone.
bool SdlRenderer::startsAScene(GameObject& firstRoot) {
  // Held as a weak pointer, so a new root at the old one's address still counts as new. On the
  // first frame there is no last root, which also counts as a scene's start.
  std::shared_ptr<GameObject> last = firstRoot_.lock();
  std::weak_ptr<GameObject> now = firstRoot.weak_from_this();
  firstRoot_ = now;
  return last == nullptr || last.get() != &firstRoot;
}

// Pictures of the scene left that the new one does not draw; names without an art file are kept, so
// that their files are not looked for again.
void SdlRenderer::releaseUnused() {
  // Sizes go one by one, then the names left with none. A placeholder made for an earlier window
  // size is therefore dropped here even if its name is still drawn.
  for (auto& [name, made] : placeholders_)
    std::erase_if(made, [this](const Placeholder& p) { return p.kept.lastFrame != frame_; });
  std::erase_if(placeholders_, [](const auto& named) { return named.second.empty(); });
  std::erase_if(pictures_, [this](const auto& kept) {
    return kept.second.texture != nullptr && kept.second.lastFrame != frame_;
  });
}

void SdlRenderer::drawTree(GameObject& object, Vec2 parentCentre) {
  if (!object.activeInHierarchy()) return;
  const FrameSlot outer = slot_;
  if (object.frame != FrameSlot::Stage) useSlot(object.frame);
  Vec2 centre{parentCentre.x + object.rect.position.x, parentCentre.y + object.rect.position.y};
  CanvasRect own{centre, object.rect.size};
  CanvasRect area = own;
  auto* image = object.getComponent<Image>();
  bool imageShown = image != nullptr && image->enabled();
  if (imageShown) area = drawImage(object, *image, centre, object.rect.size);
  if (auto* movie = object.getComponent<Movie>(); movie != nullptr && movie->enabled())
    area = drawMovie(object, *movie, centre, object.rect.size);
  if (auto* input = object.getComponent<TextInput>(); input != nullptr && input->enabled()) {
    if (!hasArea(area.size)) area.size = {400, 60};
    drawInput(*input, area, imageShown);
  }
  if (auto* label = object.getComponent<TextLabel>(); label != nullptr && label->enabled())
    drawLabel(*label, own, letterVisibility(object));
  drawn_.add(object, layout_.placement(slot_).apply(area));
  for (const auto& child : object.children()) drawTree(*child, centre);
  useSlot(outer);
}

CanvasRect SdlRenderer::drawImage(const GameObject& object, const Image& image, Vec2 centre, Vec2 size) {
  SDL_Texture* file = image.png ? madePicture(image.pngName, *image.png) : picture(image.picture);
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
  Color tint = image.tint;
  if (image.shownOpacity) tint.a = *image.shownOpacity;
  if (image.style == PictureStyle::Sprite) {
    const Vec2 moved{object.rect.position.x - object.rect.authoredPosition.x,
                     object.rect.position.y - object.rect.authoredPosition.y};
    spriteFaces_.add({{{area.centre.x - moved.x, area.centre.y - moved.y}, area.size}, moved, tint});
  }
  if (!(tint.a > 0)) return area;

  using interface_style::Role;
  Role role = interface_style::roleOf(image.picture);
  if (file != nullptr) {
    drawTexture(file, toScreen(area), tint);
  } else if (image.colour) {
    const Color& own = *image.colour;
    fill(area, {toByte(own.r), toByte(own.g), toByte(own.b), toByte(own.a)}, tint);
  } else {
    switch (role) {
      case Role::Sheet:
        fill(area, {255, 255, 255, 255}, tint);
        break;
      case Role::Button:
      case Role::Locked:
      case Role::Frame: {
        interface_style::Look look = interface_style::lookOf(role, image.picture);
        if (!image.chosenWhile.name.empty()) {
          const GameObject* shows = image.chosenWhile.get();
          look = interface_style::toggleLook(look, shows != nullptr && shows->activeInHierarchy());
        }
        if (highContrast_) {
          look.fill = interface_style::kHighContrastPlate;
          look.border = interface_style::kHighContrastBorder;
        }
        drawPlate(image.picture, look, area, tint);
        break;
      }
      case Role::Indicator:
        break;
      case Role::Art:
        if (image.style == PictureStyle::Background)
          drawScene(image.picture, area, tint);
        else if (image.style == PictureStyle::Sprite)
          drawSprite(image.picture, area, tint);
        else if (image.style == PictureStyle::Face)
          drawFace(object, image.picture, area, tint);
        else if (!image.caption.empty())
          fill(area, kCaptionBand, tint);
        else
          drawCard(image.picture, area, tint);
        break;
    }
    if (!image.caption.empty()) drawCaption(image.caption, area, tint, role == Role::Indicator);
  }
  // Shades, fades and panels are the interface's own layers, not pictures an author places.
  bool tinted = !(tint.r == 1 && tint.g == 1 && tint.b == 1);
  if (namesShown_ && !image.colour && role != Role::Sheet && !tinted) drawNameTag(object.name(), area);
  return area;
}

// The picture's scene at a tenth of the canvas (an event picture's at a fifth, with its figure),
// stretched smoothly over its box.
void SdlRenderer::drawScene(const std::string& name, const CanvasRect& area, Color tint) {
  namespace art = placeholder_art;
  SDL_Texture* scene = art::isEventPicture(name)
                           ? placeholder(
                                 name, {'E', art::kEventWidth, art::kEventHeight},
                                 [&] { return art::eventPicture(name); }, SDL_ScaleModeLinear)
                           : placeholder(
                                 name, {'B', art::kSceneWidth, art::kSceneHeight},
                                 [&] { return art::scene(name); }, SDL_ScaleModeLinear);
  if (scene == nullptr) return;
  drawTexture(scene, toScreen(area), tint);
}

void SdlRenderer::drawCard(const std::string& name, const CanvasRect& area, Color tint) {
  SDL_Rect box = pixelBox(area);
  SDL_Color colour = placeholder_art::colorOf(name);
  drawPlate(name, colour, placeholder_art::lighter(colour), placeholder_art::cardShape(box.w, box.h), area,
            tint);
}

void SdlRenderer::drawPlate(const std::string& name, const interface_style::Look& look,
                            const CanvasRect& area, Color tint) {
  placeholder_art::CardShape shape;
  shape.border = std::max(1, nearestPixel(look.line * view_.scale));
  shape.radius = std::max(shape.border + 1, nearestPixel(look.radius * view_.scale));
  drawPlate(name, look.fill, look.border, shape, area, tint);
}

// Four corners from one small picture, the rest as bands of the border's and the fill's colour: nothing
// overlaps, so a translucent plate looks as the single picture of it would.
void SdlRenderer::drawPlate(const std::string& name, SDL_Color colour, SDL_Color border,
                            placeholder_art::CardShape shape, const CanvasRect& area, Color tint) {
  SDL_Rect box = pixelBox(area);
  if (box.w <= 0 || box.h <= 0) return;
  shape.radius = std::min({shape.radius, box.w / 2, box.h / 2});
  int r = shape.radius, b = shape.border;
  auto packed = [](SDL_Color c) { return static_cast<int>((c.r << 24) | (c.g << 16) | (c.b << 8) | c.a); };

  if (r <= b || box.w <= 2 * r || box.h <= 2 * r) {
    // Too small for bands: the plate whole.
    SDL_Texture* whole = placeholder(name, {'c', box.w, box.h, packed(colour), packed(border)}, [&] {
      return placeholder_art::card(colour, border, box.w, box.h, shape);
    });
    if (whole != nullptr) drawPixels(whole, box, tint);
    return;
  }

  int right = box.x + box.w - r, bottom = box.y + box.h - r;
  int middleWidth = box.w - 2 * r, middleHeight = box.h - 2 * r;
  if (SDL_Texture* corners = placeholder(name, {'C', r, b, packed(colour), packed(border)}, [&] {
        return placeholder_art::card(colour, border, 2 * r, 2 * r, shape);
      })) {
    SDL_Rect sources[] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
    SDL_Rect targets[] = {
        {box.x, box.y, r, r}, {right, box.y, r, r}, {box.x, bottom, r, r}, {right, bottom, r, r}};
    for (int i = 0; i < 4; ++i) drawPixels(corners, targets[i], tint, &sources[i]);
  }
  fillPixels({box.x + r, box.y, middleWidth, b}, border, tint);
  fillPixels({box.x + r, box.y + box.h - b, middleWidth, b}, border, tint);
  fillPixels({box.x, box.y + r, b, middleHeight}, border, tint);
  fillPixels({box.x + box.w - b, box.y + r, b, middleHeight}, border, tint);
  fillPixels({box.x + r, box.y + b, middleWidth, box.h - 2 * b}, colour, tint);
  fillPixels({box.x + b, box.y + r, r - b, middleHeight}, colour, tint);
  fillPixels({right, box.y + r, r - b, middleHeight}, colour, tint);
}

// Head and shoulders from a picture, the body below them a plain box, in the colour of the character.
void SdlRenderer::drawSprite(const std::string& name, const CanvasRect& area, Color tint) {
  SDL_Rect box = pixelBox(area);
  if (box.w <= 0 || box.h <= 0) return;
  std::optional<float> hue = interface_style::heroineHue(name);
  SDL_Color colour = hue ? interface_style::figureColour(*hue) : placeholder_art::colorOf(name);
  // A silhouette larger than a texture may be is made smaller and stretched.
  int shrink = (std::max(box.w, box.h) + kLargestTexture - 1) / kLargestTexture;
  int w = std::max(box.w / shrink, 1), h = std::max(box.h / shrink, 1);
  placeholder_art::SpriteShape shape = placeholder_art::spriteShape(w, h);
  float sx = static_cast<float>(box.w) / static_cast<float>(w);
  float sy = static_cast<float>(box.h) / static_cast<float>(h);
  auto x = [&](int at) { return box.x + nearestPixel(static_cast<float>(at) * sx); };
  auto y = [&](int at) { return box.y + nearestPixel(static_cast<float>(at) * sy); };
  int left = x(shape.bodyLeft), right = x(shape.bodyLeft + shape.bodyWidth), top = y(shape.topHeight);
  auto packed = [](SDL_Color c) { return static_cast<int>((c.r << 24) | (c.g << 16) | (c.b << 8) | c.a); };
  if (shape.topHeight > 0 && shape.bodyWidth > 0) {
    SDL_Texture* head = placeholder(name, {'S', w, h, packed(colour)},
                                    [&] { return placeholder_art::spriteTop(colour, w, h); });
    if (head != nullptr) drawPixels(head, {left, box.y, right - left, top - box.y}, tint);
  }
  fillPixels({left, top, right - left, box.y + box.h - top}, colour, tint);
}

// A pose: eyes and mouth on the square in the middle of its box, over the head of its figure, and part
// of that figure: where there is none under it, there is no face.
void SdlRenderer::drawFace(const GameObject& object, const std::string& name, const CanvasRect& area,
                           Color tint) {
  const Vec2 centre = area.centre;
  const Vec2 home{centre.x - (object.rect.position.x - object.rect.authoredPosition.x),
                  centre.y - (object.rect.position.y - object.rect.authoredPosition.y)};
  const SpriteFaces::Sprite* sprite = spriteFaces_.under(home);
  if (sprite == nullptr) return;
  tint = tintOnSprite(tint, sprite->tint);
  if (!(tint.a > 0)) return;
  SDL_Rect box = pixelBox({{centre.x + sprite->moved.x, centre.y + sprite->moved.y}, area.size});
  int size = std::min({box.w, box.h, kLargestTexture});
  if (size <= 0) return;
  int pose = placeholder_art::poseOf(name);
  SDL_Texture* face = placeholder(name, {'F', size, pose}, [&] { return placeholder_art::face(pose, size); });
  if (face != nullptr)
    drawPixels(face, {box.x + (box.w - size) / 2, box.y + (box.h - size) / 2, size, size}, tint);
}

// What a picture stands for, in Japanese, as large as its box allows; an indicator's in small letters.
void SdlRenderer::drawCaption(const std::u16string& caption, const CanvasRect& area, Color tint, bool small) {
  float fontSize = std::clamp(std::floor(area.size.y * (small ? 0.6f : 0.5f)), 14.0f, 110.0f);
  const TextLayout* layout = &layoutOf(&caption, caption, fontSize, TextAlign::Center);
  if (layout->width() > area.size.x * 0.9f && layout->width() > 0) {
    fontSize = std::max(12.0f, std::floor(fontSize * area.size.x * 0.9f / layout->width()));
    layout = &layoutOf(&caption, caption, fontSize, TextAlign::Center);
  }
  SDL_Color ink = interface_style::kInk;
  Color colour{ink.r / 255.0f * tint.r, ink.g / 255.0f * tint.g, ink.b / 255.0f * tint.b, tint.a};
  drawLetters(*layout, {area.centre.x, area.centre.y + layout->height() / 2}, fontSize, colour);
}

// For authors: the object's name, small, in the top left corner of its picture.
void SdlRenderer::drawNameTag(const std::string& name, const CanvasRect& area) {
  SDL_Rect box = pixelBox(area);
  PlacedLabel tag = nameLabel(name, kNameTagSize, std::max(40.0f, area.size.x - 8), {0, 0},
                              {255, 255, 255, 255}, {12, 12, 20, 200});
  if (tag.texture == nullptr) return;
  int inset = std::max(2, pixelsOf(4));
  drawPixels(tag.texture, {box.x + inset, box.y + inset, tag.at.w, tag.at.h}, Color::white());
}

// A name, its size and width in canvas units, made at the window's scale.
SdlRenderer::Label SdlRenderer::makeLabel(const std::string& name, float fontSize, float maxWidth,
                                          SDL_Point centre, SDL_Color color, SDL_Color background) const {
  Label label;
  if (name.empty()) return label;
  // At least one pixel, since the margins taken off by the callers can leave a width of zero or
  // less. A width of 284 at scale 0.5 gives 142.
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
  auto packed = [](SDL_Color c) { return static_cast<int>((c.r << 24) | (c.g << 16) | (c.b << 8) | c.a); };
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

void SdlRenderer::showNames(bool shown) {
  if (shown != namesShown_) list_.invalidate();
  namesShown_ = shown;
}

// A movie fills its object's box, or the whole canvas when the box has no size, keeping its shape.
CanvasRect SdlRenderer::drawMovie(GameObject& object, const Movie& movie, Vec2 centre, Vec2 size) {
  CanvasRect area{centre, hasArea(size) ? size : Vec2{kCanvasWidth, kCanvasHeight}};
  MoviePicture picture = movies_ != nullptr ? movies_->frame(object, movie) : MoviePicture{};
  if (picture.texture == nullptr || picture.width <= 0 || picture.height <= 0) {
    drawMoviePlaceholder(object, movie, area);
    return area;
  }
  float scale = std::min(area.size.x / static_cast<float>(picture.width),
                         area.size.y / static_cast<float>(picture.height));
  CanvasRect fitted{centre,
                    {static_cast<float>(picture.width) * scale, static_cast<float>(picture.height) * scale}};
  drawTexture(picture.texture, toScreen(fitted), Color::white(), picture.version);
  return area;
}

// A title card: the movie's title and a bar of how far it has played, so that a tester sees it run its
// course.
void SdlRenderer::drawMoviePlaceholder(const GameObject& object, const Movie& movie, const CanvasRect& area) {
  fill(area, placeholder_art::backgroundColorOf(object.name()), Color::white());
  std::u16string title = movie.caption.empty() ? utf8ToUtf16(object.name()).value_or(u"") : movie.caption;
  float fontSize = std::clamp(std::floor(area.size.y / 12), 14.0f, 72.0f);
  const TextLayout& layout = layoutOf(&movie, title, fontSize, TextAlign::Center);
  drawLetters(layout, {area.centre.x, area.centre.y + layout.height() / 2}, fontSize, Color::white());
  float played = movie.length > 0 ? std::clamp(movie.elapsed() / movie.length, 0.0f, 1.0f)
                                  : std::fmod(std::max(0.0f, movie.elapsed()), 60.0f) / 60.0f;
  Vec2 track{area.size.x * 0.5f, std::max(4.0f, area.size.y / 110)};
  float trackTop = area.centre.y - fontSize * 1.2f;
  CanvasRect whole{{area.centre.x, trackTop - track.y / 2}, track};
  fill(whole, {255, 255, 255, 60}, Color::white());
  if (played > 0)
    fill({{whole.left() + track.x * played / 2, whole.centre.y}, {track.x * played, track.y}},
         {255, 255, 255, 220}, Color::white());
}

// The typewriter's two effects, when they are on, decide which letters show.
LetterVisibility SdlRenderer::letterVisibility(const GameObject& object) {
  LetterVisibility visibility;
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // number and show the whole text.
  if (auto* limit = object.getComponent<LetterLimit>(); limit != nullptr && limit->enabled())
    visibility.visibleUnits = static_cast<std::size_t>(std::max(0, limit->count));
  if (auto* fading = object.getComponent<LetterOpacity>(); fading != nullptr && fading->enabled()) {
    visibility.fadingUnit = static_cast<std::size_t>(std::max(0, fading->index));
    // Opacity is counted from 0 to 255, so 51 becomes 0.2.
    visibility.fadingOpacity = static_cast<float>(fading->opacity) / 255.0f;
  }
  return visibility;
}

void SdlRenderer::drawLabel(const TextLabel& label, const CanvasRect& area,
                            const LetterVisibility& visibility) {
  if (label.text.empty() || !(label.color.a > 0)) return;
  const TextLayout* again = reflowed(label, area);
  const TextLayout& layout =
      again != nullptr ? *again : layoutOf(&label, label.text, label.fontSize, label.align);
  Vec2 anchor;
  anchor.x = label.align == TextAlign::Center ? area.centre.x : area.left();
  // Centred text sits in the middle of its box, as does a label without a height; other text starts
  // at the box's top. (Its height in the box's units: a part of the page may draw letters larger.)
  bool middle = label.align == TextAlign::Center || !(area.size.y > 0);
  anchor.y = middle ? area.centre.y + layout.height() * (view_.scale / view_.scaleY) / 2 : area.top();
  if (!highContrast_) {
    drawLetters(layout, anchor, label.fontSize, label.color, visibility);
    return;
  }
  // White letters on a black outline read on whatever is behind them.
  constexpr float w = interface_style::kOutlineWidth;
  const Color outline{0, 0, 0, label.color.a};
  for (Vec2 step :
       {Vec2{-w, 0}, Vec2{w, 0}, Vec2{0, -w}, Vec2{0, w}, Vec2{-w, -w}, Vec2{w, w}, Vec2{-w, w}, Vec2{w, -w}})
    drawLetters(layout, {anchor.x + step.x, anchor.y + step.y}, label.fontSize, outline, visibility);
  drawLetters(layout, anchor, label.fontSize, Color{1, 1, 1, label.color.a}, visibility);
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
  // Typing longer than the field scrolls left so that its end, where the caret is, stays in view. Text
  // written into the field (the password entry's message) is read from its first letter.
  constexpr float kCaretRoom = 4;
  float room = area.size.x - 2 * padding - kCaretRoom;
  bool typing = input.typed() || !composition.empty();
  if (typing && layout.endX() > room) anchor.x -= layout.endX() - room;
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
    if (glyph->missing) noteMissing(letter.codePoint, layout);
    SDL_FPoint at = view_.toPixels(left + letter.x, top + letter.y);
    if (view_.scaleX != view_.scale || view_.scaleY != view_.scale) {
      // A stretched box: the letters keep their shape, spaced at their own scale from the anchor.
      const SDL_FPoint from = view_.toPixels(left, top);
      at = {from.x + letter.x * view_.scale, from.y + letter.y * view_.scale};
    }
    drawPixels(glyph->texture, {nearestPixel(at.x), nearestPixel(at.y), glyph->width, glyph->height},
               {color.r, color.g, color.b, color.a * opacity});
  }
}

namespace {

void appendUtf16(std::u16string& text, char32_t c) {
  if (c < 0x10000) {
    text += static_cast<char16_t>(c);
  } else {
    text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  }
}

}  // namespace

// Once per letter: the log names it and the first text it was drawn in.
void SdlRenderer::noteMissing(char32_t codePoint, const TextLayout& layout) {
  if (missingLetters_.contains(codePoint)) return;
  std::u16string text, letter;
  for (const PlacedLetter& placed : layout.letters()) appendUtf16(text, placed.codePoint);
  appendUtf16(letter, codePoint);
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
  MissingLetter missing{utf16ToUtf8(letter) + " (" + code + ")", utf16ToUtf8(text)};
  log_.write("font: no " + missing.letter + ", in 「" + missing.text +
             "」; drawn as the font's missing-glyph box");
  missingLetters_.emplace(codePoint, std::move(missing));
}

SDL_Rect SdlRenderer::pixelBox(const CanvasRect& area) const {
  SDL_FRect r = view_.toPixels(toScreen(area));
  int left = nearestPixel(r.x), top = nearestPixel(r.y);
  // Both edges are rounded and the size is their difference, so boxes that touch keep touching:
  // from 10.4 to 20.8 gives 10 to 21, and a neighbour starting at 20.8 also begins at 21.
  return {left, top, nearestPixel(r.x + r.w) - left, nearestPixel(r.y + r.h) - top};
}

int SdlRenderer::pixelsOf(float units) const {
  return SdlFontMetrics::pixelSize(units * view_.scale);
}

namespace {

SDL_Color tinted(SDL_Color color, Color tint) {
  // A fill has no texture to modulate, so the tint is multiplied into its colour here, alpha
  // included.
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

void SdlRenderer::drawFocusRing(const CanvasRect& button) {
  using interface_style::kFocusRingGap;
  const float width =
      highContrast_ ? interface_style::kHighContrastRingWidth : interface_style::kFocusRingWidth;
  const float reach = kFocusRingGap + width / 2;
  const Vec2 outer{button.size.x + 2 * reach, button.size.y + 2 * reach};
  const Color opaque{1, 1, 1, 1};
  // Four strips: above and below the whole width, left and right between them.
  for (float side : {-1.0f, 1.0f}) {
    fill({{button.centre.x, button.centre.y + side * outer.y / 2}, {outer.x + width, width}},
         interface_style::kFocusRing, opaque);
    fill({{button.centre.x + side * outer.x / 2, button.centre.y}, {width, outer.y}},
         interface_style::kFocusRing, opaque);
  }
}

void SdlRenderer::fill(const CanvasRect& area, SDL_Color color, Color tint) {
  // Keeps fractional edges, unlike fillPixels, so pieces that must meet exactly should go through
  // pixelBox instead.
  list_.fill(view_.toPixels(toScreen(area)), tinted(color, tint));
}

void SdlRenderer::fillPixels(const SDL_Rect& area, SDL_Color color, Color tint) {
  // Callers pass bands without checking them, and those of no size are dropped here.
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
  // The version stays 0 because glyphs and placeholders are not redrawn once made; a null source
  // means the whole texture.
  list_.copy(texture, floats(at), modulation(tint), 0, source);
}

namespace {

// A picture as a texture with an alpha channel, whatever the file holds: the browser's WebGL draws a
// texture made from 24-bit pixels (an RGB PNG, every JPEG) black.
SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* loaded);

SDL_Texture* loadPicture(SDL_Renderer* renderer, const std::filesystem::path& file) {
  return textureOf(renderer, IMG_Load(file.c_str()));
}

SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* loaded) {
  if (loaded == nullptr) return nullptr;
  SDL_Surface* surface = loaded;
  if (!SDL_ISPIXELFORMAT_ALPHA(loaded->format->format)) {
    surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

}  // namespace

SDL_Texture* SdlRenderer::madePicture(const std::string& name, const std::vector<std::uint8_t>& png) {
  // Apart from the asset names, which never start with a NUL.
  const std::string key = std::string(1, '\0') + name;
  auto it = pictures_.find(key);
  if (it == pictures_.end()) {
    SDL_RWops* bytes = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    TexturePtr texture(textureOf(renderer_, bytes != nullptr ? IMG_Load_RW(bytes, 1) : nullptr));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    it = pictures_.emplace(key, Kept{std::move(texture), 0}).first;
  }
  it->second.lastFrame = frame_;
  return it->second.texture.get();
}

SDL_Texture* SdlRenderer::picture(const std::string& name) {
  auto it = pictures_.find(name);
  if (it == pictures_.end()) {
    TexturePtr texture;
    if (auto file = findAsset(assetsDir_, name, AssetKind::Picture)) {
      texture.reset(loadPicture(renderer_, *file));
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
