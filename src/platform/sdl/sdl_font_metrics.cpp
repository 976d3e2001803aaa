/*
 * Measures glyphs and lines with SDL_ttf at a whole pixel size, then scales the result to the
 * requested size. The constructor only settles the path; font() starts SDL_ttf, opens each size on
 * demand and caches it, and advance() and lineHeight() both go through it. An empty file_ means no
 * font, and both then use fixed proportions. The caches are mutable, so even const calls change
 * the object.
 */
#include "platform/sdl/sdl_font_metrics.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/log.h"

namespace platform::sdl {
namespace {

// Listed by preference: the first path that is a regular file wins.
constexpr const char* kFontCandidates[] = {
    "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
    "/usr/share/fonts/truetype/ipaexfont-gothic/ipaexg.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJKjp-Regular.otf",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
};

// Roughly what a Japanese font does: kana, kanji and full-width forms 1 em, the rest half.
bool wideLetter(char32_t c) {
  // Half-width katakana, U+FF61 to U+FF9F, lie just past the full-width range and so count as half
  // an em.
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

std::optional<std::filesystem::path> SdlFontMetrics::findFontFile() {
  std::error_code ignored;
  // A chosen path is not checked here; a wrong one shows up when font() first tries to open it.
  if (const char* chosen = std::getenv("YAMI_FONT"); chosen != nullptr && *chosen != '\0')
    return std::filesystem::path(chosen);
  for (const char* candidate : kFontCandidates)
    if (std::filesystem::is_regular_file(candidate, ignored)) return std::filesystem::path(candidate);
  return std::nullopt;
}

int SdlFontMetrics::pixelSize(float fontSize) {
  // NaN also ends up as 1. Results stay within 1 to 1000, which the key in advance() relies on.
  if (!(fontSize > 1)) return 1;
  return static_cast<int>(std::lround(std::min(fontSize, 1000.0f)));
}

// The font is opened when the first text is measured or drawn, not before: a frame without text needs
// neither FreeType nor the file.
SdlFontMetrics::SdlFontMetrics(Log& log, std::optional<std::filesystem::path> fontFile) : log_(log) {
  if (!fontFile) fontFile = findFontFile();
  if (!fontFile) {
    log_.write(
        "font: no Japanese font found (install fonts-ipaexfont-gothic or set YAMI_FONT); text is not drawn");
    return;
  }
  file_ = *fontFile;
  log_.write("font: " + file_.string());
}

SdlFontMetrics::~SdlFontMetrics() {
  // Fonts must be closed before TTF_Quit; as a member, the map would otherwise be destroyed after
  // it.
  fonts_.clear();
  if (started_) TTF_Quit();
}

TTF_Font* SdlFontMetrics::font(int pixelSize) const {
  if (file_.empty()) return nullptr;
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second.get();
  if (!started_) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    started_ = true;
  }
  FontPtr opened(TTF_OpenFont(file_.c_str(), pixelSize));
  // An empty cache means that no size has opened yet, so the file itself is given up. Once one
  // size has worked, a failure concerns that size alone: its null is cached and logged once.
  if (!opened && fonts_.empty()) {
    // Not a font after all: laid out as without one from here on.
    log_.write("font: cannot open " + file_.string() + ": " + TTF_GetError() + "; text is not drawn");
    file_.clear();
    return nullptr;
  }
  if (!opened) log_.write("font: cannot open at size " + std::to_string(pixelSize) + ": " + TTF_GetError());
  return fonts_.emplace(pixelSize, std::move(opened)).first->second.get();
}

float SdlFontMetrics::advance(char32_t codePoint, float fontSize) const {
  if (codePoint == U'\n' || !(fontSize > 0)) return 0;
  int size = pixelSize(fontSize);
  TTF_Font* f = font(size);
  if (f == nullptr) return wideLetter(codePoint) ? fontSize : fontSize * 0.5f;
  // The size takes the low 16 bits and the code point those above: U+3042 at 24 pixels gives
  // 0x30420018.
  std::uint64_t key = (static_cast<std::uint64_t>(codePoint) << 16) | static_cast<std::uint64_t>(size);
  auto it = advances_.find(key);
  if (it == advances_.end()) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A glyph that cannot be measured is cached with advance 0, so it takes no width and is not
    // asked for again.
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(codePoint), &minx, &maxx, &miny, &maxy, &advance) != 0)
      advance = 0;
    it = advances_.emplace(key, advance).first;
  }
  // Size 16.4 is measured at 16, so an advance of 16 pixels comes back as 16.4. Sizes above 1000
  // are measured at 1000 and scaled up.
  return static_cast<float>(it->second) * fontSize / static_cast<float>(size);
}

float SdlFontMetrics::lineHeight(float fontSize) const {
  if (!(fontSize > 0)) return 0;
  int size = pixelSize(fontSize);
  TTF_Font* f = font(size);
  if (f == nullptr) return fontSize * 1.25f;
  return static_cast<float>(TTF_FontLineSkip(f)) * fontSize / static_cast<float>(size);
}

}  // namespace platform::sdl
