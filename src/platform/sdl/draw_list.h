// platform/sdl/draw_list.h — one frame's drawing as a list of commands in window pixels, put on the screen
// only as far as it differs from the last frame's. A page waiting for a tap is not drawn again at all. A
// page being typed keeps everything up to the first command that changed (the background, the sprites, the
// text box, the letters already shown) composed in a texture, and each frame draws over a copy of it only
// the letter fading in and what lies above it. Where the window still shows the last frame, only the part
// that changed is drawn again: from the composed texture where SDL draws in software, and on the web by
// drawing the frame clipped to that part, so that a typing frame switches no render target.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/canvas.h"
#include "platform/sdl/kept_frame.h"
#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

class DrawList {
 public:
  // Starts a frame on a window whose canvas lies at `view`. Commands that would land wholly outside the
  // canvas are dropped, and nothing drawn spills onto the bars.
  void begin(const CanvasView& view);
  // Opaque colours replace what is below them; translucent ones blend over it.
  void fill(const SDL_FRect& area, SDL_Color colour);
  // `version` changes whenever the texture's pixels do (a movie's); textures that never change keep 0.
  // `source` is the part of the texture to draw; none: all of it.
  void copy(SDL_Texture* texture, const SDL_FRect& target, SDL_Color mod, std::uint64_t version = 0,
            const SDL_Rect* source = nullptr);
  // Limits what follows to `area`; null: the whole canvas again.
  void clip(const SDL_Rect* area);

  // Draws the frame when it differs from the last one drawn, or after invalidate(); true when it drew,
  // and the window should be presented. Without render targets every such frame is drawn whole.
  bool draw(SDL_Renderer* renderer);
  // The window needs drawing whatever the list holds: it was uncovered, resized or read back, or its
  // render targets were lost.
  void invalidate();
  // The composed page let go, before the renderer it was made on goes (texture_rebuild), and the last
  // frame forgotten: its textures are gone, and a new one may come at the same address.
  void dropTextures();

  std::size_t size() const { return commands_.size(); }
  // Where the last drawn frame differs from the one before, in window pixels: all of the window after a
  // frame drawn whole.
  const SDL_Rect& changed() const { return changed_; }
  // The same as boxes that do not overlap (a letter fading in and a caret blinking apart), for sending
  // only those to the screen.
  const std::vector<SDL_Rect>& changedBoxes() const { return changedBoxes_; }
  // How many of the last drawn frame's commands came from the composed texture or the window's last
  // frame instead of being drawn whole.
  std::size_t reused() const { return reused_; }
  // What the window keeps of the last frame; by default asked of the renderer at the first draw.
  void assumeKept(KeptFrame kept);
  // How many times the last drawn frame bound a render target (each a round trip to the GPU in WebGL).
  std::size_t targetSwitches() const { return targetSwitches_; }

 private:
  struct Command {
    enum class Kind : std::uint8_t { Fill, Copy, Clip, Unclip };
    Kind kind = Kind::Fill;
    SDL_Color colour{};
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    SDL_FRect rect{};
    SDL_Rect source{};  // empty: the whole texture

    bool operator==(const Command& other) const;
  };

  // What a frame changed, from the first command that differs to the first of the unchanged end.
  struct Change {
    std::size_t same = 0;         // commands at the start alike in both frames
    std::size_t sameEnd = 0;      // and at the end
    SDL_Rect area{};              // what the commands between cover, in this frame and the last
    std::vector<SDL_Rect> boxes;  // the same, as boxes that do not overlap
    bool everywhere = false;      // a clip between changed: what follows it may change anywhere
  };
  Change changeSince() const;

  bool visible(const SDL_FRect& r) const;
  // Draws commands [from, to), starting with `clip` in force; leaves in `clip` what is in force after them.
  // With `within`, only those that land in one of its boxes, clipped to that box when `clipped`.
  void replay(SDL_Renderer* renderer, std::size_t from, std::size_t to, SDL_Rect& clip,
              const std::vector<SDL_Rect>* within = nullptr, bool clipped = false);
  // The window still shows the last frame and draws clipped exactly: draws the frame clipped to `area`.
  void drawWithin(SDL_Renderer* renderer, const SDL_Rect& area);
  // The window still shows the last frame: puts back the composed beginning where it changed, and where
  // the commands after it that land there reach, and draws those commands over it.
  void drawOverComposed(SDL_Renderer* renderer, SDL_Texture* composed, const Change& change);
  // The whole window changed.
  void changedEverywhere();
  // The texture the frame's unchanging beginning is composed in, at the window's size; null without
  // render targets.
  SDL_Texture* composition(SDL_Renderer* renderer);

  CanvasView view_;
  SDL_Rect clip_{};  // where commands being added may land
  std::vector<Command> commands_;
  std::vector<Command> shown_;
  CanvasView shownView_;
  bool stale_ = true;

  TexturePtr composed_;
  int composedWidth_ = 0;
  int composedHeight_ = 0;
  bool targetsChecked_ = false;
  bool targets_ = false;
  bool keptChecked_ = false;
  KeptFrame kept_ = KeptFrame::Lost;
  std::size_t composedCount_ = 0;  // how many of shown_'s first commands composed_ holds
  SDL_Rect composedClip_{};        // the clip in force after them
  std::size_t reused_ = 0;
  std::size_t targetSwitches_ = 0;
  SDL_Rect changed_{};
  std::vector<SDL_Rect> changedBoxes_;
};

}  // namespace platform::sdl
