/*
 * Lists the texts for which a language's catalogue has no entry, one line for each. The first
 * overload loads the shipped catalogue and template and hands them to the second, which does the
 * comparing.
 */
#include "book/catalogue_check.h"

#include "platform/utf.h"

namespace book {

std::vector<std::string> missingCatalogueEntries(platform::Language language) {
  // Japanese needs no entries here, so no catalogue is parsed for it.
  if (language == platform::Language::Japanese) return {};
  const std::string file = "po/" + std::string(platform::languageCode(language)) + ".po";
  const platform::Catalogue catalogue =
      platform::Catalogue::parse(platform::shippedCatalogue(language), file);
  return missingCatalogueEntries(catalogue, platform::catalogueTemplate(), file, "English");
}

std::vector<std::string> missingCatalogueEntries(const platform::Catalogue& catalogue,
                                                 std::span<const platform::CatalogueEntry> entries,
                                                 std::string_view file, std::string_view languageName) {
  std::vector<std::string> lines;
  for (const platform::CatalogueEntry& entry : entries) {
    const auto text = platform::utf8ToUtf16(entry.text);
    // A text that cannot be converted to UTF-16 cannot be looked up and is listed as missing.
    if (text && catalogue.contains(*text)) continue;
    std::string shown(entry.text);
    // Line breaks are shown as a backslash and an n to keep each entry on one line; the search
    // goes on after those two characters.
    for (std::size_t at = shown.find('\n'); at != std::string::npos; at = shown.find('\n', at + 2))
      shown.replace(at, 1, "\\n");
    lines.push_back(std::string(file) + ": no " + std::string(languageName) + " for \"" + shown + "\" (" +
                    std::string(entry.where) + ")");
  }
  return lines;
}

}  // namespace book
