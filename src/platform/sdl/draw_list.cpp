#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The whole pixels a box touches.
SDL_Rect covering(const SDL_FRect& r) {
  // Rounds outward, so partly touched pixels count: x 10.4 with width 5.2 ends at 15.6 and gives
  // left 10, width 6.
  int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
  return {left, top, static_cast<int>(std::ceil(r.x + r.w)) - left,
          static_cast<int>(std::ceil(r.y + r.h)) - top};
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r{};
  // Boxes that do not overlap give an empty box at a's corner.
  if (SDL_IntersectRect(&a, &b, &r) == SDL_FALSE) return {a.x, a.y, 0, 0};
  return r;
}

}  // namespace

bool DrawList::Command::operator==(const Command& o) const {
  // The version is compared too, as a movie's texture can keep its pointer while its pixels
  // change.
  return kind == o.kind && texture == o.texture && version == o.version && sameRect(rect, o.rect) &&
         sameRect(source, o.source) && colour.r == o.colour.r && colour.g == o.colour.g &&
         colour.b == o.colour.b && colour.a == o.colour.a;
}

void DrawList::begin(const CanvasView& view) {
  commands_.clear();
  view_ = view;
  clip_ = view.area;
}

bool DrawList::visible(const SDL_FRect& r) const {
  // The tests are strict, so a box that only touches the edge is out: with a clip from 0 to 100, x
  // 100 is dropped and x 99.5 is kept.
  return r.w > 0 && r.h > 0 && r.x < static_cast<float>(clip_.x + clip_.w) &&
         r.y < static_cast<float>(clip_.y + clip_.h) && r.x + r.w > static_cast<float>(clip_.x) &&
         r.y + r.h > static_cast<float>(clip_.y);
}

void DrawList::fill(const SDL_FRect& area, SDL_Color colour) {
  // A dropped command also stays out of the comparison in draw(), so a change outside the clip
  // causes no redraw.
  if (colour.a == 0 || !visible(area)) return;
  Command c;
  c.kind = Command::Kind::Fill;
  c.colour = colour;
  c.rect = area;
  commands_.push_back(c);
}

void DrawList::copy(SDL_Texture* texture, const SDL_FRect& target, SDL_Color mod, std::uint64_t version,
                    const SDL_Rect* source) {
  if (texture == nullptr || mod.a == 0 || !visible(target)) return;
  Command c;
  c.kind = Command::Kind::Copy;
  c.colour = mod;
  c.texture = texture;
  c.version = version;
  c.rect = target;
  if (source != nullptr) c.source = *source;
  commands_.push_back(c);
}

void DrawList::clip(const SDL_Rect* area) {
  Command c;
  if (area == nullptr) {
    c.kind = Command::Kind::Unclip;
    clip_ = view_.area;
  } else {
    c.kind = Command::Kind::Clip;
    // Cut to the canvas before it is stored, so replay() can set it as it is. The whole numbers
    // pass through the command's float box and are cast back there.
    clip_ = intersection(*area, view_.area);
    c.rect = {static_cast<float>(clip_.x), static_cast<float>(clip_.y), static_cast<float>(clip_.w),
              static_cast<float>(clip_.h)};
  }
  commands_.push_back(c);
}

void DrawList::invalidate() {
  // stale_ keeps draw() from comparing with shown_, so the next frame is drawn whole; the zero
  // count makes a later composition start from a cleared texture.
  stale_ = true;
  composedCount_ = 0;
}

void DrawList::dropTextures() {
  composed_.reset();
  targetsChecked_ = false;  // the next renderer may draw into textures, or not
  keptChecked_ = false;     // nor keep its window's pixels as this one did
  shown_.clear();
  invalidate();
}

SDL_Texture* DrawList::composition(SDL_Renderer* renderer) {
  if (!targetsChecked_) {
    targetsChecked_ = true;
    targets_ = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
  }
  if (!targets_) return nullptr;
  if (composed_ && composedWidth_ == view_.outputWidth && composedHeight_ == view_.outputHeight)
    return composed_.get();
  composed_.reset();
  // A new texture holds no commands yet, and draw() reads this count right after the call.
  composedCount_ = 0;
  // In the window's own format the copy to the window is a plain copy of rows.
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  if (SDL_Window* window = SDL_RenderGetWindow(renderer)) format = SDL_GetWindowPixelFormat(window);
  for (Uint32 candidate : {format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)}) {
    if (candidate == SDL_PIXELFORMAT_UNKNOWN) continue;
    composed_.reset(SDL_CreateTexture(renderer, candidate, SDL_TEXTUREACCESS_TARGET, view_.outputWidth,
                                      view_.outputHeight));
    if (composed_) break;
  }
  if (!composed_) {
    // From here on every frame is drawn whole, without trying to make a texture again.
    targets_ = false;
    return nullptr;
  }
  // Set as it is made and never again: SDL's GL renderers bind the texture to set its scale mode without
  // telling their record of what is bound (see SdlRenderer::placeholder).
  SDL_SetTextureBlendMode(composed_.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(composed_.get(), SDL_ScaleModeNearest);
  composedWidth_ = view_.outputWidth;
  composedHeight_ = view_.outputHeight;
  return composed_.get();
}

namespace {

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && SDL_HasIntersection(&a, &b) == SDL_TRUE;
}

// The first of `boxes` that `r` lands in; none: null.
const SDL_Rect* landsIn(const SDL_Rect& r, const std::vector<SDL_Rect>& boxes) {
  for (const SDL_Rect& box : boxes)
    if (overlaps(r, box)) return &box;
  return nullptr;
}

// Adds `r` to `boxes`, joining it with those it overlaps or touches (the pieces of a plate), so that no
// two overlap. Past a handful of boxes they become one: a copy each costs more than copying a few pixels
// twice.
void addBox(std::vector<SDL_Rect>& boxes, SDL_Rect r) {
  constexpr std::size_t kMostBoxes = 12;
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (overlaps(boxes[i], {r.x - 1, r.y - 1, r.w + 2, r.h + 2})) {
        SDL_UnionRect(&boxes[i], &r, &r);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
        joined = true;
        break;
      }
  }
  boxes.push_back(r);
  if (boxes.size() <= kMostBoxes) return;
  for (const SDL_Rect& box : boxes) SDL_UnionRect(&box, &r, &r);
  boxes.assign(1, r);
}

}  // namespace

void DrawList::assumeKept(KeptFrame kept) {
  keptChecked_ = true;
  kept_ = kept;
}

void DrawList::replay(SDL_Renderer* renderer, std::size_t from, std::size_t to, SDL_Rect& clip,
                      const std::vector<SDL_Rect>* within, bool clipped) {
  SDL_RenderSetClipRect(renderer, &clip);
  const SDL_Rect* clippedTo = nullptr;  // the box the renderer's clip is narrowed to
  SDL_BlendMode fillMode = SDL_BLENDMODE_INVALID;
  for (std::size_t i = from; i < to; ++i) {
    const Command& c = commands_[i];
    if (c.kind == Command::Kind::Clip || c.kind == Command::Kind::Unclip) {
      clip = c.kind == Command::Kind::Unclip
                 ? view_.area
                 : SDL_Rect{static_cast<int>(c.rect.x), static_cast<int>(c.rect.y),
                            static_cast<int>(c.rect.w), static_cast<int>(c.rect.h)};
      SDL_RenderSetClipRect(renderer, &clip);
      clippedTo = nullptr;
      continue;
    }
    if (within != nullptr) {
      const SDL_Rect* box = landsIn(covering(c.rect), *within);
      if (box == nullptr) continue;
      if (clipped && box != clippedTo) {
        SDL_Rect narrowed = intersection(clip, *box);
        SDL_RenderSetClipRect(renderer, &narrowed);
        clippedTo = box;
      }
    }
    if (c.kind == Command::Kind::Fill) {
      SDL_BlendMode mode = c.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      if (mode != fillMode) SDL_SetRenderDrawBlendMode(renderer, mode);
      fillMode = mode;
      SDL_SetRenderDrawColor(renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
      SDL_RenderFillRectF(renderer, &c.rect);
    } else {
      SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
      SDL_SetTextureAlphaMod(c.texture, c.colour.a);
      SDL_RenderCopyF(renderer, c.texture, c.source.w > 0 ? &c.source : nullptr, &c.rect);
    }
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

DrawList::Change DrawList::changeSince() const {
  Change change;
  if (stale_) return change;
  while (change.same < commands_.size() && change.same < shown_.size() &&
         commands_[change.same] == shown_[change.same])
    ++change.same;
  const std::size_t same = change.same;
  std::size_t& sameEnd = change.sameEnd;
  while (sameEnd < commands_.size() - same && sameEnd < shown_.size() - same &&
         commands_[commands_.size() - 1 - sameEnd] == shown_[shown_.size() - 1 - sameEnd])
    ++sameEnd;
  // Those before the commands that differ and after them are the same in both frames, and where none of
  // the others lands they draw the same pixels over the same pixels.
  const SDL_Rect window{0, 0, view_.outputWidth, view_.outputHeight};
  for (const std::vector<Command>* frame : {&commands_, &shown_})
    for (std::size_t i = same; i < frame->size() - sameEnd; ++i) {
      const Command& c = (*frame)[i];
      if (c.kind == Command::Kind::Clip || c.kind == Command::Kind::Unclip) change.everywhere = true;
      const SDL_Rect area = intersection(covering(c.rect), window);
      if (area.w <= 0 || area.h <= 0) continue;
      addBox(change.boxes, area);
      if (change.area.w <= 0 || change.area.h <= 0)
        change.area = area;
      else
        SDL_UnionRect(&change.area, &area, &change.area);
    }
  return change;
}

void DrawList::changedEverywhere() {
  changed_ = {0, 0, view_.outputWidth, view_.outputHeight};
  changedBoxes_.assign(1, changed_);
}

void DrawList::drawWithin(SDL_Renderer* renderer, const SDL_Rect& area) {
  const std::vector<SDL_Rect> boxes{area};
  SDL_Rect clip = view_.area;
  replay(renderer, 0, commands_.size(), clip, &boxes, true);
}

void DrawList::drawOverComposed(SDL_Renderer* renderer, SDL_Texture* composed, const Change& change) {
  // A command drawn again is drawn whole, so what it covers is put back first, and so is what every
  // command reaches that lands there in turn.
  std::vector<SDL_Rect> boxes = change.boxes;
  const SDL_Rect window{0, 0, view_.outputWidth, view_.outputHeight};
  std::vector<bool> drawn(commands_.size() - change.same, false);
  for (bool grew = !boxes.empty(); grew;) {
    grew = false;
    for (std::size_t i = change.same; i < commands_.size(); ++i) {
      const Command& c = commands_[i];
      if (drawn[i - change.same] || c.kind == Command::Kind::Clip || c.kind == Command::Kind::Unclip)
        continue;
      const SDL_Rect area = intersection(covering(c.rect), window);
      if (landsIn(area, boxes) == nullptr) continue;
      drawn[i - change.same] = true;
      addBox(boxes, area);
      grew = true;
    }
  }
  for (const SDL_Rect& box : boxes) SDL_RenderCopy(renderer, composed, &box, &box);
  SDL_Rect clip = composedClip_;
  replay(renderer, change.same, commands_.size(), clip, &boxes);
}

bool DrawList::draw(SDL_Renderer* renderer) {
  reused_ = 0;
  targetSwitches_ = 0;
  if (!(view_ == shownView_)) invalidate();
  if (!stale_ && commands_ == shown_) return false;
  if (!keptChecked_) assumeKept(keptFrameOf(renderer));
  // The first command that differs from the last frame's: everything before it looks as it did.
  const Change change = changeSince();
  const std::size_t same = change.same;
  if (same < composedCount_) composedCount_ = 0;

  // Drawn in the window's pixels, not scaled from the canvas: letters are made at the window's size.
  int logicalWidth = 0, logicalHeight = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
  SDL_RenderSetLogicalSize(renderer, 0, 0);

  // The window shows the last frame, and clipping changes no pixel: the frame is drawn where it changed,
  // with no texture to switch to and back.
  const bool within = same > 0 && kept_ == KeptFrame::Exact && !change.everywhere;
  SDL_Texture* composed = same > 0 && !within ? composition(renderer) : nullptr;
  if (composed != nullptr) ++targetSwitches_;
  if (within) {
    drawWithin(renderer, change.area);
    reused_ = same;
    changed_ = change.area;
    changedBoxes_ = change.boxes;
  } else if (composed != nullptr && SDL_SetRenderTarget(renderer, composed) == 0) {
    if (composedCount_ == 0) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      composedClip_ = view_.area;
    }
    SDL_Rect clip = composedClip_;
    replay(renderer, composedCount_, same, clip);
    composedClip_ = clip;
    composedCount_ = same;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    reused_ = same;
    changed_ = change.area;
    changedBoxes_ = change.boxes;
    if (change.everywhere) changedEverywhere();
    if (kept_ == KeptFrame::Lost) {
      SDL_RenderCopy(renderer, composed, nullptr, nullptr);
      clip = composedClip_;
      replay(renderer, same, commands_.size(), clip);
    } else {
      drawOverComposed(renderer, composed,
                       {same, change.sameEnd, changed_, changedBoxes_, change.everywhere});
    }
  } else {
    composedCount_ = 0;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    changedEverywhere();
    SDL_Rect clip = view_.area;
    replay(renderer, 0, commands_.size(), clip);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);

  stale_ = false;
  shown_.swap(commands_);
  shownView_ = view_;
  return true;
}

}  // namespace platform::sdl
