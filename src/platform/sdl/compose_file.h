// platform/sdl/compose_file.h — SDL's X11 video opens an input method as it starts. Where no input
// method server is named, that is Xlib's own, which reads the locale's whole Compose file (thousands of
// dead-key sequences, a character at a time) before the first frame; the game's only typing is the
// password, in kana, which needs a Japanese input method and no dead keys. There the Compose file is
// left unread. Where a server is named (fcitx, ibus, mozc through XMODIFIERS or the toolkits' module
// variables), or the player has a Compose file of their own, the start is as SDL makes it.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform::sdl {

// An environment variable's value; none when it is unset.
using Environment = std::function<std::optional<std::string>(const char* name)>;

// Whether Xlib's Compose file may go unread: no input method server named, no XCOMPOSEFILE, no
// ~/.XCompose (`hasFile` tells whether a file is there).
bool composeFileUnneeded(const Environment& environment,
                         const std::function<bool(const std::string&)>& hasFile);

// While one lives, on X11, an unneeded Compose file is replaced by an empty one: made before SDL's video
// starts, gone once it has, so that the programs the game starts (a browser for a link) inherit the
// environment as it was.
class ComposeFileSkipped {
 public:
  ComposeFileSkipped();
  ~ComposeFileSkipped();
  ComposeFileSkipped(const ComposeFileSkipped&) = delete;
  ComposeFileSkipped& operator=(const ComposeFileSkipped&) = delete;

 private:
  bool set_ = false;
};

}  // namespace platform::sdl
