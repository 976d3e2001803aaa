#include "platform/sdl/draw_list.h"

namespace platform::sdl {

bool DrawList::Command::operator==(const Command& o) const {
  return kind == o.kind && texture == o.texture && version == o.version && rect.x == o.rect.x &&
         rect.y == o.rect.y && rect.w == o.rect.w && rect.h == o.rect.h && colour.r == o.colour.r &&
         colour.g == o.colour.g && colour.b == o.colour.b && colour.a == o.colour.a;
}

void DrawList::fill(const SDL_FRect& area, SDL_Color colour) {
  commands_.push_back({Command::Kind::Fill, nullptr, 0, area, colour});
}

void DrawList::copy(SDL_Texture* texture, const SDL_FRect& target, SDL_Color mod, std::uint64_t version) {
  commands_.push_back({Command::Kind::Copy, texture, version, target, mod});
}

void DrawList::clip(const SDL_Rect* area) {
  if (area == nullptr) {
    commands_.push_back({Command::Kind::Unclip, nullptr, 0, {}, {}});
    return;
  }
  SDL_FRect r{static_cast<float>(area->x), static_cast<float>(area->y), static_cast<float>(area->w),
              static_cast<float>(area->h)};
  commands_.push_back({Command::Kind::Clip, nullptr, 0, r, {}});
}

bool DrawList::draw(SDL_Renderer* renderer) {
  if (!stale_ && commands_ == shown_) return false;
  stale_ = false;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Command::Kind::Fill:
        SDL_SetRenderDrawColor(renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_RenderFillRectF(renderer, &c.rect);
        break;
      case Command::Kind::Copy:
        SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
        SDL_SetTextureAlphaMod(c.texture, c.colour.a);
        SDL_RenderCopyF(renderer, c.texture, nullptr, &c.rect);
        break;
      case Command::Kind::Clip: {
        SDL_Rect r{static_cast<int>(c.rect.x), static_cast<int>(c.rect.y), static_cast<int>(c.rect.w),
                   static_cast<int>(c.rect.h)};
        SDL_RenderSetClipRect(renderer, &r);
        break;
      }
      case Command::Kind::Unclip:
        SDL_RenderSetClipRect(renderer, nullptr);
        break;
    }
  }
  shown_.swap(commands_);
  return true;
}

}  // namespace platform::sdl
