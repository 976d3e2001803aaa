// platform/sdl/draw_list.h — one frame's drawing as a list of commands, put on the screen only when it
// differs from the last frame's: a page waiting for a tap is drawn once, not sixty times a second, which
// matters most where SDL draws in software.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform::sdl {

class DrawList {
 public:
  void begin() { commands_.clear(); }
  void fill(const SDL_FRect& area, SDL_Color colour);
  // `version` changes whenever the texture's pixels do (a movie's); textures that never change keep 0.
  void copy(SDL_Texture* texture, const SDL_FRect& target, SDL_Color mod, std::uint64_t version = 0);
  // Limits what follows to `area`; null: the whole window again.
  void clip(const SDL_Rect* area);

  // Clears and draws the frame when it differs from the last one drawn, or after invalidate(); true
  // when it drew, and the window should be presented.
  bool draw(SDL_Renderer* renderer);
  // The window needs drawing whatever the list holds: it was uncovered, resized or read back.
  void invalidate() { stale_ = true; }

  std::size_t size() const { return commands_.size(); }

 private:
  struct Command {
    enum class Kind : std::uint8_t { Fill, Copy, Clip, Unclip };
    Kind kind = Kind::Fill;
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    SDL_FRect rect{};
    SDL_Color colour{};

    bool operator==(const Command& other) const;
  };

  std::vector<Command> commands_;
  std::vector<Command> shown_;
  bool stale_ = true;
};

}  // namespace platform::sdl
