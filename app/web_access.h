// app/web_access.h — the game as a screen reader finds it on the web page: each story page's text given
// once to the page's live region when the page is shown, and the buttons a tap could reach now mirrored
// as the page's own buttons, in the focus ring's reading order, with their Japanese labels. A mirrored
// button pressed is the game's button pressed as a tap would; one focused is the focus ring's, and the
// ring's moves show on the page.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/input_routing.h"
#include "platform/web/web_access_layer.h"

namespace app {

class WindowGame;

class WebAccess final : public platform::FrameHooks {
 public:
  explicit WebAccess(WindowGame& game);
  ~WebAccess() override;
  WebAccess(const WebAccess&) = delete;
  WebAccess& operator=(const WebAccess&) = delete;

  // From the page: the mirrored button `index` of the set `generation` was pressed, or took the focus.
  void press(int generation, int index);
  void focus(int generation, int index);
  void focusField(int generation, int index);

  void beforeFrame() override;
  void sceneLoaded() override { pageFresh_ = true; }
  void afterStart() override;

 private:
  platform::GameObject* mirrored(int generation, int index) const;
  // The buttons of the focus ring, then the text inputs a tap would reach.
  std::vector<platform::GameObject*> reachable() const;

  WindowGame& game_;
  platform::InputRouting routing_;
  bool pageFresh_ = false;
  int generation_ = 0;
  std::vector<platform::web::MirroredButton> shown_;
  std::vector<std::weak_ptr<platform::GameObject>> objects_;  // what the page shows, by place
};

}  // namespace app
