/*
 * Keeps the web page's mirrored buttons in step with the game and carries the page's calls back to
 * game objects. Before a frame it gathers what can be reached, and sends the set under a new
 * generation number only if it differs from the last one. Calls from the page name a generation
 * and an index, which are resolved to a live object before anything acts on it. Page text takes a
 * separate path: a loaded scene raises a flag, which the next start uses up.
 */
#include "app/web_access.h"

#include <algorithm>

#include "app/window_game.h"
#include "platform/button_label.h"
#include "platform/log.h"
#include "platform/text_input.h"
#include "platform/utf.h"
#include "reading/page_text.h"

namespace app {

// The engine is handed this object itself as a hook, so the game must outlive it for the
// destructor to unregister.
WebAccess::WebAccess(WindowGame& game)
    : game_(game), routing_(game.program.engine(), game.renderer.drawn(), game.program.engine().log()) {
  game_.program.engine().addFrameHooks(*this);
}

WebAccess::~WebAccess() {
  game_.program.engine().removeFrameHooks(*this);
}

void WebAccess::afterStart() {
  if (!pageFresh_) return;
  // Cleared before the pending check, so a page that is skipped is not announced by a later start;
  // the next loaded scene raises the flag again.
  pageFresh_ = false;
  platform::Engine& engine = game_.program.engine();
  // A page that moved on during its own start was never really shown.
  if (engine.loadPending()) return;
  if (auto text = reading::pageText(engine)) platform::web::announcePage(*text);
}

// The buttons as the last frame drew them, which is where a screen reader's finger finds them.
void WebAccess::beforeFrame() {
  platform::Engine& engine = game_.program.engine();
  // With a load pending the list is empty, which takes the old scene's buttons off the page.
  std::vector<platform::GameObject*> order =
      engine.loadPending() ? std::vector<platform::GameObject*>{} : reachable();
  std::vector<platform::web::MirroredButton> buttons;
  for (platform::GameObject* object : order) {
    platform::web::MirroredButton button;
    button.label = platform::utf16ToUtf8(platform::buttonLabel(*object));
    if (auto area = game_.renderer.drawn().areaOf(*object)) {
      const SDL_Rect rect = game_.window.canvasToWindow(*area);
      button.x = rect.x;
      button.y = rect.y;
      button.width = rect.w;
      button.height = rect.h;
    }
    button.focused = object == engine.focused();
    button.field = object->getComponent<platform::TextInput>() != nullptr;
    buttons.push_back(std::move(button));
  }
  // A new page with the same buttons in the same places keeps the page's set: only the objects are new.
  objects_.clear();
  // Refreshed even when the set is unchanged, since the page goes on using the old generation and
  // its indexes must lead to the new objects. Weak pointers keep none of them alive.
  for (platform::GameObject* object : order) objects_.push_back(object->weak_from_this());
  if (buttons == shown_) return;
  shown_ = std::move(buttons);
  // Raising the number voids calls against older sets: once set 5 is sent, a press naming set 4 is
  // dropped in mirrored().
  platform::web::mirrorButtons(++generation_, shown_);
}

std::vector<platform::GameObject*> WebAccess::reachable() const {
  std::vector<platform::GameObject*> found = routing_.focusOrder();
  // The lambda receives itself as a parameter in order to recurse. An inactive object ends the
  // search for its whole subtree.
  auto search = [&](auto& self, platform::GameObject& o) -> void {
    if (!o.activeInHierarchy()) return;
    // An enabled input counts only if it was drawn and a press at its centre would land on it, so
    // a covered one is left out.
    if (auto* input = o.getComponent<platform::TextInput>(); input != nullptr && input->enabled())
      if (auto area = game_.renderer.drawn().areaOf(o); area && routing_.pressable(area->centre) == &o)
        found.push_back(&o);
    for (const auto& child : o.children()) self(self, *child);
  };
  game_.program.engine().forEachRoot([&](platform::GameObject& root) { search(search, root); });
  return found;
}

platform::GameObject* WebAccess::mirrored(int generation, int index) const {
  if (generation != generation_ || index < 0 || static_cast<std::size_t>(index) >= objects_.size()) {
    game_.program.engine().log().write("web page: a press on a button no longer on the screen is ignored");
    return nullptr;
  }
  // Still on the stage and reachable: the press may come after the frame that took it away.
  std::shared_ptr<platform::GameObject> object = objects_[static_cast<std::size_t>(index)].lock();
  if (object == nullptr || game_.program.engine().loadPending()) return nullptr;
  // Worked out afresh, because the stored list dates from the last frame and the object may since
  // have been covered or disabled.
  const std::vector<platform::GameObject*> now = reachable();
  return std::find(now.begin(), now.end(), object.get()) != now.end() ? object.get() : nullptr;
}

void WebAccess::press(int generation, int index) {
  if (platform::GameObject* object = mirrored(generation, index)) routing_.press(*object);
}

void WebAccess::focusField(int generation, int index) {
  platform::GameObject* object = mirrored(generation, index);
  if (object != nullptr && object->getComponent<platform::TextInput>() != nullptr)
    game_.input.focusTextInput(*object);
}

void WebAccess::focus(int generation, int index) {
  // The next beforeFrame() reads the focus back from the engine into the mirrored set.
  if (platform::GameObject* object = mirrored(generation, index)) game_.program.engine().setFocused(object);
}

}  // namespace app
