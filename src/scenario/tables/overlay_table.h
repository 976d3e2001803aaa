// scenario/tables/overlay_table.h — overlay names of the picture fields. Haikei1 and Haikei2 each have
// their own variant: the logo name works in the first field only, the fourth notice in the second only.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/word_table.h"
#include "scenario/tables/picture_field.h"

namespace scenario {

enum class OverlayFields { Both, Haikei1Only, Haikei2Only };

struct OverlayEntry {
  std::string_view name;
  std::string_view object;
  OverlayFields fields;
};

inline constexpr auto kOverlays = std::to_array<OverlayEntry>({
    {"f1", "f1", OverlayFields::Both},
    {"f2", "f2", OverlayFields::Both},
    {"f3", "f3", OverlayFields::Both},
    {"f4", "f4", OverlayFields::Both},
    {"f5", "f5", OverlayFields::Both},
    {"f6", "f6", OverlayFields::Both},
    {"f7", "f7", OverlayFields::Both},
    {"f8", "f8", OverlayFields::Both},
    {"f9", "f9", OverlayFields::Both},
    {"ic1", "ic1", OverlayFields::Both},
    {"ic2", "ic2", OverlayFields::Both},
    {"ic3", "ic3", OverlayFields::Both},
    {"ic4", "ic4", OverlayFields::Both},
    {"ic5", "ic5", OverlayFields::Both},
    {"kuro", "kuro", OverlayFields::Both},
    {"siro", "siro", OverlayFields::Both},
    {"aka", "aka", OverlayFields::Both},
    {"blood1", "blood1", OverlayFields::Both},
    {"blood2", "blood2", OverlayFields::Both},
    {"blood3", "blood3", OverlayFields::Both},
    {"okotowari1", "Prologue01", OverlayFields::Both},
    {"okotowari2", "Prologue02", OverlayFields::Both},
    {"okotowari3", "Prologue03", OverlayFields::Both},
    {"rogo", "Prologue04", OverlayFields::Haikei1Only},
    {"okotowari4", "Prologue04", OverlayFields::Haikei2Only},
});

static_assert(platform::wordsAreUnique(kOverlays, &OverlayEntry::name));

// The full-screen flashes among them (their objects): what reduced motion softens.
inline constexpr std::array<std::string_view, 5> kFlashOverlays = {"siro", "aka", "blood1", "blood2",
                                                                   "blood3"};

// In the scenes next to f1 … f9, but no overlay name switches it on.
inline constexpr std::string_view kUnreachedOverlay = "f10";

constexpr bool worksIn(OverlayFields fields, PictureField field) {
  switch (fields) {
    case OverlayFields::Both:
      return true;
    case OverlayFields::Haikei1Only:
      return field == PictureField::Haikei1;
    case OverlayFields::Haikei2Only:
      return field == PictureField::Haikei2;
  }
  return false;
}

constexpr std::optional<std::string_view> overlayObject(std::string_view name, PictureField field) {
  const std::optional<OverlayEntry> entry = platform::lookup(kOverlays, name, &OverlayEntry::name);
  return entry && worksIn(entry->fields, field) ? std::optional(entry->object) : std::nullopt;
}

}  // namespace scenario
