// platform/shipped_catalogues.h — the catalogues the game ships, compiled from po/*.po by the build and
// carried in the program itself, so the window and the web page read them alike; and the template's
// entries, the program's texts that a catalogue should translate.
#pragma once

#include <span>
#include <string_view>

#include "platform/language.h"

namespace platform {

struct CatalogueEntry {
  std::string_view text;   // the Japanese text, UTF-8
  std::string_view where;  // the files (and lines) it is written in, as the template gives them
};

// The .mo bytes of `language`'s catalogue; empty for Japanese, which needs none.
std::span<const unsigned char> shippedCatalogue(Language language);
std::span<const CatalogueEntry> catalogueTemplate();

}  // namespace platform
