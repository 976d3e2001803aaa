/*
 * Binds the chapter buttons from two tables and handles the buttons that leave a screen or turn
 * gallery pages. Most handlers only set flags and chapter values in the shared state; turning a
 * gallery page also reloads the gallery scene.
 */
#include "controls/chapter_select.h"

#include <string>

#include "extras/gallary.h"
#include "platform/handler_registry.h"
#include "state/process_state.h"
#include "state/scene_names.h"

namespace controls {

void addChapterButtons(platform::HandlerRegistry& handlers) {
  for (const auto& [field, names] : kChapterButtons)
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Chapter values start at 1: "MTR3Day" is at index 2 and sets MTRInt to 3.
      int value = static_cast<int>(i) + 1;
      // The member pointer and value are copied into the handler, which is called after the loop
      // has ended.
      handlers.add<BTN>("BTN", std::string(names[i]), [chapter = field, value](BTN& button) {
        auto& title = state::of(button.engine()).Title;
        title.EndF = true;
        title.*chapter = value;
        if (value == 1) title.ProBool = true;
      });
    }
  for (const auto& [name, field] : kExtraChapterButtons)
    handlers.add<BTN>("BTN", std::string(name), [chapter = field](BTN& button) {
      auto& state = state::of(button.engine());
      // Extra chapters raise the flag in Hana, not Title.EndF as the ordinary chapter buttons do.
      state.Hana.SceneF = true;
      state.Title.*chapter = kExtraChapter;
    });
}

void EndScene(BTN& button) {
  state::of(button.engine()).Title.EndF = true;
}

void HanaScene(BTN& button) {
  auto& title = state::of(button.engine()).Title;
  title.EndF = true;
  title.HanaF = true;
}

void GallayScene(BTN& button) {
  auto& title = state::of(button.engine()).Title;
  title.EndF = true;
  title.GallaryF = true;
}

void GallayPlus(BTN& button) {
  int& page = state::of(button.engine()).Gallary.PageInt;
  // On the last page the tap does nothing, not even a reload.
  if (page >= state::GallaryStatics::kPages) return;
  page += 1;
  button.engine().loadScene(state::kGallaryScene);
}

// Back from the first page leaves the gallery altogether, and the next visit starts afresh.
void GallayMinus(BTN& button) {
  auto& state = state::of(button.engine());
  int& page = state.Gallary.PageInt;
  if (page > 1) {
    page -= 1;
    button.engine().loadScene(state::kGallaryScene);
    return;
  }
  state.Title.EndF = true;
  page = 0;
}

}  // namespace controls
