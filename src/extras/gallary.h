// extras/gallary.h — the gallery: eight pages of four event pictures, each shown once the progress
// store says the player has seen it, and a locked card until then.
#pragma once

#include <array>
#include <string_view>
#include <tuple>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "progress/progress_keys.h"
#include "state/extras_statics.h"

namespace extras {

enum class Unlock {
  Above,    // the stored chapter value is greater than the threshold
  AtLeast,  // … is the threshold or more
  Set,      // the stored flag is true
};

struct GallarySlot {
  int slot;  // page and place on it, such as 23 for the third picture of page 2
  std::string_view key;
  Unlock when;
  int threshold = 0;
};

// The heroines in the order MTR, MHM, AYM, MEK, NNN, then the hidden route.
inline constexpr std::array<GallarySlot, 32> kGallarySlots = {{
    {11, progress::kMTRDay, Unlock::Above, 2},   {12, progress::kMTRDay, Unlock::Above, 3},
    {13, progress::kMTRDay, Unlock::AtLeast, 5}, {14, progress::kMTRDay, Unlock::AtLeast, 5},
    {21, progress::kMTRDay, Unlock::Above, 4},   {22, progress::kMTRDayT, Unlock::Set},
    {23, progress::kMTRDayT, Unlock::Set},       {24, progress::kMTRDayT, Unlock::Set},
    {31, progress::kMTRHanaF, Unlock::Set},      {32, progress::kMHMDay, Unlock::Above, 2},
    {33, progress::kMHMDay, Unlock::Above, 2},   {34, progress::kMHMDay, Unlock::AtLeast, 4},
    {41, progress::kMHMDay, Unlock::Above, 4},   {42, progress::kMHMDayT, Unlock::Set},
    {43, progress::kMHMHanaF, Unlock::Set},      {44, progress::kAYMDayT, Unlock::Set},
    {51, progress::kAYMDayT, Unlock::Set},       {52, progress::kAYMHanaF, Unlock::Set},
    {53, progress::kMEKDay, Unlock::Above, 1},   {54, progress::kMEKDay, Unlock::AtLeast, 5},
    {61, progress::kMEKDayT, Unlock::Set},       {62, progress::kMEKDayT, Unlock::Set},
    {63, progress::kMEKHanaF, Unlock::Set},      {64, progress::kNNNDay, Unlock::AtLeast, 2},
    {71, progress::kNNNDay, Unlock::Above, 4},   {72, progress::kNNNDay, Unlock::Above, 4},
    {73, progress::kNNNDay, Unlock::Above, 4},   {74, progress::kNNNDayT, Unlock::Set},
    {81, progress::kNNNDayT, Unlock::Set},       {82, progress::kNNNDayT, Unlock::Set},
    {83, progress::kNNNHanaF, Unlock::Set},      {84, progress::kGRDDayF, Unlock::Set},
}};

// The page being shown is Gallary.PageInt of the process state: 1 to 8, or 0 before the gallery is
// entered afresh. Paging reloads the scene, so each page is presented by a start of its own.
class Gallary final : public platform::ComponentOf<Gallary> {
 public:
  static constexpr int kPages = state::GallaryStatics::kPages;
  static constexpr int kSlotsPerPage = 4;
  static constexpr float kLeavingSeconds = 1.5f;

  // The thumbnail and the locked card of each place on a page, found by their names in the scene:
  // Open23 and Close23 are the third place of page 2.
  struct PageObjects {
    std::array<platform::ObjectRef, kSlotsPerPage> Open;
    std::array<platform::ObjectRef, kSlotsPerPage> Close;
  };

  Gallary();

  platform::ObjectRef StartFade;
  platform::ObjectRef EndFade;
  float T = kLeavingSeconds;  // seconds left of the fade-out once leaving has begun
  std::array<PageObjects, kPages> pages;
  platform::ObjectRef NEXT;

  static constexpr auto kFields = std::tuple{
      platform::field("StartFade", &Gallary::StartFade),
      platform::field("EndFade", &Gallary::EndFade),
      platform::field("NEXT", &Gallary::NEXT),
  };

  // The authored fields, and every page's places.
  void bind(const platform::SceneInstance& scene) override;

 protected:
  void start() override;
  void update() override;
};

}  // namespace extras
