// The page laid out for the window's shape (platform/page_layout): each part of the page frame drawn
// through its own view, and a story text broken into lines again where its part draws it larger.
#include <optional>
#include <vector>

#include "platform/engine.h"
#include "platform/line_breaking_text.h"
#include "platform/sdl/sdl_font_metrics.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/text_label.h"

namespace platform::sdl {
namespace {

// For each unit of `broken`, its unit in `shown`: both are `source` with line breaks put in. None when
// either is not (the label was given a text of its own).
std::optional<std::vector<std::size_t>> unitsIn(std::u16string_view shown, std::u16string_view source,
                                                std::u16string_view broken) {
  std::vector<std::size_t> units(broken.size(), shown.size());
  std::size_t i = 0, j = 0;
  for (char16_t c : source) {
    while (i < shown.size() && shown[i] != c && shown[i] == u'\n') ++i;
    while (j < broken.size() && broken[j] != c && broken[j] == u'\n') ++j;
    if (i >= shown.size() || j >= broken.size() || shown[i] != c || broken[j] != c) return std::nullopt;
    units[j++] = i++;
  }
  return units;
}

}  // namespace

void SdlRenderer::layOutPage(const Engine& engine, int width, int height) {
  int windowWidth = 0, windowHeight = 0;
  if (SDL_Window* window = SDL_RenderGetWindow(renderer_))
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  const float ratio = windowWidth > 0 ? static_cast<float>(width) / static_cast<float>(windowWidth) : 1;
  layout_ =
      PageLayout::forWindow(static_cast<float>(width), static_cast<float>(height), ratio, frameBoxes(engine));
  const CanvasView page = CanvasView::fit(width, height, layout_.size());
  for (std::size_t i = 0; i < kFrameSlots; ++i)
    slotViews_[i] = page.placed(layout_.placement(static_cast<FrameSlot>(i)));
  useSlot(FrameSlot::Stage);
  const Vec2 size = layout_.size();
  drawn_.setPage({{0, PageLayout::kCanvas.y / 2 - size.y / 2}, size});
  // Pointer positions come back in the page's units, as it is laid out now.
  int logicalWidth = 0, logicalHeight = 0;
  SDL_RenderGetLogicalSize(renderer_, &logicalWidth, &logicalHeight);
  const int pageWidth = static_cast<int>(layout_.size().x), pageHeight = static_cast<int>(layout_.size().y);
  if (logicalWidth != 0 && (logicalWidth != pageWidth || logicalHeight != pageHeight))
    SDL_RenderSetLogicalSize(renderer_, pageWidth, pageHeight);
}

void SdlRenderer::useSlot(FrameSlot slot) {
  slot_ = slot;
  view_ = slotViews_[static_cast<std::size_t>(slot)];
}

const TextLayout* SdlRenderer::reflowed(const TextLabel& label, const CanvasRect& area) {
  const PagePlacement& placement = layout_.placement(slot_);
  if (!placement.breaksAnew() || !(area.size.x > 0)) return nullptr;
  const auto* breaking = label.gameObject().getComponent<LineBreakingText>();
  if (breaking == nullptr) return nullptr;
  // The box's width in the letters' units, less the room a line inside 「 is drawn in by.
  const float width =
      area.size.x * placement.scale.x / placement.letters - label.fontSize * TextLayout::kQuoteIndent;
  KeptLayout& kept = reflows_[&label];
  if (kept.text != label.text || kept.fontSize != label.fontSize || kept.align != label.align ||
      kept.width != width || kept.lastFrame == 0) {
    kept.text = label.text;
    kept.fontSize = label.fontSize;
    kept.align = label.align;
    kept.width = width;
    kept.layout.reset();
    if (!reflowBreaker_) reflowBreaker_ = std::make_unique<LineBreaker>();
    const std::u16string broken = reflowBreaker_->layout(breaking->source(), width, label.fontSize, fonts_);
    if (auto units = unitsIn(label.text, breaking->source(), broken)) {
      kept.layout.emplace(broken, label.fontSize, label.align, fonts_);
      kept.layout->renumber(*units);
    }
  }
  kept.lastFrame = frame_;
  return kept.layout ? &*kept.layout : nullptr;
}

}  // namespace platform::sdl
