// reading/quick_menu.h — the quick menu: the row of small buttons at the bottom edge of a story page's
// text box (戻る, 履歴, スキップ, オート, 設定), each pressing its action as a key bound to it would. It is
// part of the text box, so it hides with it and lies under whatever covers the page (a choice, the
// menu, a fade); it is on only while the page offers the menu, and skip and auto show on their buttons
// while they are on. On a phone it is the way to the history, skip and auto.
#pragma once

#include <memory>

namespace platform {
class Engine;
class GameObject;
class Image;
}  // namespace platform

namespace reading {

class ReadingModes;

class QuickMenu {
 public:
  explicit QuickMenu(platform::Engine& engine) : engine_(engine) {}

  // Once a frame, after the start phase. `wanted`: a story page, and the player keeps the quick menu.
  void update(bool wanted, const ReadingModes* modes);

 private:
  void build(platform::GameObject& box);

  platform::Engine& engine_;
  std::weak_ptr<platform::GameObject> sceneMark_;  // a root of the scene the row was looked for on
  std::weak_ptr<platform::GameObject> row_;
  std::weak_ptr<platform::GameObject> menu_;
  // Of the buttons that show their mode, while the row lives.
  platform::Image* skip_ = nullptr;
  platform::Image* auto_ = nullptr;
};

}  // namespace reading
