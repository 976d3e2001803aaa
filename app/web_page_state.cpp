/*
 * Reads the running game into two JSON texts. One comes from a single walk over every root object
 * and its children, gathering names, texts and positions; the other from the renderer's layout and
 * the window's size. Neither keeps anything between calls. The per-object maps are keyed by object
 * name, so where two objects share a name the one visited later is what they hold.
 */
#include "app/web_page_state.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/window_game.h"
#include "effects/typewriter.h"
#include "platform/frame_slot.h"
#include "platform/text_label.h"
#include "platform/utf.h"

namespace app {
namespace {

using nlohmann::json;

template <class Fn>
void forEachObject(platform::GameObject& object, const Fn& fn) {
  fn(object);
  for (const auto& child : object.children()) forEachObject(*child, fn);
}

json pair(platform::Vec2 v) {
  return {v.x, v.y};
}

}  // namespace

std::string pageState(WindowGame& game) {
  platform::Engine& engine = game.program.engine();
  std::vector<std::string> on;
  json texts = json::object(), sizes = json::object(), typewriters = json::object(),
       positions = json::object();
  engine.forEachRoot([&](platform::GameObject& root) {
    forEachObject(root, [&](platform::GameObject& object) {
      // Looked at before the active check, so a moved object is listed even while it is switched
      // off; everything after that check is for active objects only.
      if (object.rect.position != object.rect.authoredPosition)
        positions[object.name()] = pair(object.rect.position);
      if (!object.activeInHierarchy()) return;
      on.push_back(object.name());
      if (auto* label = object.getComponent<platform::TextLabel>()) {
        texts[object.name()] = platform::utf16ToUtf8(label->text);
        sizes[object.name()] = label->fontSize;
      }
      if (auto* typewriter = object.getComponent<effects::Typewriter>())
        typewriters[object.name()] = {{"on", typewriter->isActiveAndEnabled()},
                                      {"index", typewriter->currentLetterIndex()}};
    });
  });
  // Sorted so that the list does not depend on the order of the walk; a name borne by two active
  // objects stays in it twice.
  std::sort(on.begin(), on.end());
  const auto& main = game.program.state().Main;
  return json{{"scene", engine.sceneName()},
              {"state", {{"Main.RootInt", main.RootInt}, {"Main.I", main.I}}},
              {"on", on},
              {"texts", texts},
              {"fontSizes", sizes},
              {"typewriters", typewriters},
              {"positions", positions}}
      .dump();
}

std::string pageLayout(WindowGame& game) {
  const platform::PageLayout& layout = game.renderer.layout();
  int width = 0, height = 0;
  SDL_GetWindowSize(game.window.window(), &width, &height);
  const platform::Vec2 page = layout.size();
  // The smaller ratio lets the whole page fit: a 1280 by 720 window and a page of 1280 by 1440
  // units give min(1, 0.5) = 0.5.
  const float cssPerUnit = std::min(static_cast<float>(width) / page.x, static_cast<float>(height) / page.y);
  json parts = json::object();
  for (const platform::FrameSlotName& part : platform::kFrameSlotNames) {
    const platform::PagePlacement& p = layout.placement(part.slot);
    parts[std::string(part.name)] = {
        {"scale", pair(p.scale)}, {"offset", pair(p.offset)}, {"letters", p.letters}};
  }
  return json{
      {"upright", layout.upright()}, {"page", pair(page)}, {"cssPerUnit", cssPerUnit}, {"parts", parts}}
      .dump();
}

}  // namespace app
