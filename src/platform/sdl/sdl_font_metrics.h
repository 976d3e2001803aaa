// platform/sdl/sdl_font_metrics.h — the desktop's Japanese font: glyph advances for laying out text, and
// the opened font at each pixel size for drawing it.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/font_metrics.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {
class Log;
}

namespace platform::sdl {

class SdlFontMetrics final : public FontMetrics {
 public:
  // Without a file: the one findFontFile() names. With no font at all, text is laid out as if every
  // wide letter were 1 em and every other half an em, and nothing is drawn.
  explicit SdlFontMetrics(Log& log, std::optional<std::filesystem::path> fontFile = std::nullopt);
  ~SdlFontMetrics() override;
  SdlFontMetrics(const SdlFontMetrics&) = delete;
  SdlFontMetrics& operator=(const SdlFontMetrics&) = delete;

  float advance(char32_t codePoint, float fontSize) const override;
  float lineHeight(float fontSize) const override;

  // The font at a whole pixel size, opened on first use; null when there is no font.
  TTF_Font* font(int pixelSize) const;
  bool available() const { return !file_.empty(); }
  const std::filesystem::path& file() const { return file_; }

  // $YAMI_FONT, else IPAex Gothic, else a Noto CJK font; none when no such file exists.
  static std::optional<std::filesystem::path> findFontFile();
  // Fractional sizes are measured and drawn at the nearest whole size, then scaled.
  static int pixelSize(float fontSize);

 private:
  Log& log_;
  mutable std::filesystem::path file_;  // cleared when it turns out not to be a font
  mutable bool started_ = false;        // SDL_ttf, at the first font opened
  mutable std::map<int, FontPtr> fonts_;
  mutable std::unordered_map<std::uint64_t, int> advances_;  // (code point, pixel size) → pixels
};

}  // namespace platform::sdl
