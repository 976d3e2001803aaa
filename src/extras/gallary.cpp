/*
 * Presents one gallery page per scene start and leaves for the title when asked. The constructor
 * names every place, bind ties those names to the scene's objects, and start locks the current
 * page's places before opening the ones the progress store allows. The update then waits for the
 * leaving flag and counts the fade-out down.
 */
#include "extras/gallary.h"

#include <string>

#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "progress/progress_keys.h"
#include "state/process_state.h"
#include "state/scene_names.h"

namespace extras {
namespace {

bool unlocked(const platform::KeyValueStore& store, const GallarySlot& slot) {
  switch (slot.when) {
    case Unlock::Above:
      return store.getInt(slot.key, progress::kChapterDefault) > slot.threshold;
    case Unlock::AtLeast:
      return store.getInt(slot.key, progress::kChapterDefault) >= slot.threshold;
    case Unlock::Set:
      return store.getBool(slot.key, progress::kFlagDefault);
  }
  return false;
}

}  // namespace

Gallary::Gallary() {
  for (int p = 1; p <= kPages; ++p)
    for (int q = 1; q <= kSlotsPerPage; ++q) {
      std::string place = std::to_string(p) + std::to_string(q);
      auto& page = pages[static_cast<std::size_t>(p - 1)];
      page.Open[static_cast<std::size_t>(q - 1)].name = "Open" + place;
      page.Close[static_cast<std::size_t>(q - 1)].name = "Close" + place;
    }
}

void Gallary::bind(const platform::SceneInstance& scene) {
  ComponentOf::bind(scene);
  // The places are not among kFields, so each is bound here by the name the constructor gave it.
  for (auto& page : pages) {
    for (auto& ref : page.Open) ref.bind(scene);
    for (auto& ref : page.Close) ref.bind(scene);
  }
}

void Gallary::start() {
  platform::Engine& engine = this->engine();
  int& pageInt = state::of(engine).Gallary.PageInt;
  if (pageInt == 0) {
    StartFade.setActive(true);
    pageInt = 1;
  }
  // Any other value would index outside the pages array.
  if (pageInt < 1 || pageInt > kPages) return;

  if (pageInt == kPages) NEXT.setActive(false);
  const PageObjects& page = pages[static_cast<std::size_t>(pageInt - 1)];
  for (const auto& ref : page.Open) ref.setActive(false);
  for (const auto& ref : page.Close) ref.setActive(true);
  for (const GallarySlot& slot : kGallarySlots) {
    // Slot 23 gives 23 / 10 = 2 for the page and 23 % 10 - 1 = 2, the index of the third place.
    if (slot.slot / 10 != pageInt || !unlocked(engine.store(), slot)) continue;
    auto place = static_cast<std::size_t>(slot.slot % 10 - 1);
    page.Open[place].setActive(true);
    page.Close[place].setActive(false);
  }
}

void Gallary::update() {
  platform::Engine& engine = this->engine();
  bool& leaving = state::of(engine).Title.EndF;
  if (!leaving) return;
  EndFade.setActive(true);
  T -= engine.deltaTime();
  if (T > 0) return;
  // The flag outlives the scene: left set, it would make the next visit begin leaving at once.
  leaving = false;
  engine.loadScene(state::kTitleScene);
}

}  // namespace extras
