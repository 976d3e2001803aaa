/*
 * Measures texts for the book checker with the classes that lay out text in the window. The
 * constructor loads the scene of each route and stores its text boxes under the route's number;
 * the checker then works through the TextFit that fit() lends out. That reference points into this
 * object, so the object must outlive its use. The caller sets the text size on it before checking.
 */
#include "app/book_text_fit.h"

#include <optional>
#include <string_view>
#include <vector>

#include "book/text_fit.h"
#include "game/registration.h"
#include "platform/component_registry.h"
#include "platform/handler_registry.h"
#include "platform/line_breaker.h"
#include "platform/log.h"
#include "platform/scene_library.h"
#include "platform/sdl/sdl_font_metrics.h"
#include "platform/sdl/text_layout.h"
#include "scenario/routes.h"

namespace {

// The font's own notes ("font: …") are of no use among the checker's findings.
class QuietLog final : public platform::Log {
 protected:
  void writeLine(std::string_view) override {}
};

// Keeps only a reference to the metrics, which must outlive it.
class WindowSetting final : public book::TextSetting {
 public:
  explicit WindowSetting(const platform::FontMetrics& metrics) : metrics_(metrics) {}

  book::TextExtent measure(std::u16string_view text, float fontSize,
                           platform::TextAlign align) const override {
    const platform::sdl::TextLayout layout(text, fontSize, align, metrics_);
    return {static_cast<int>(layout.lineCount()), layout.width(), layout.height()};
  }

 private:
  const platform::FontMetrics& metrics_;
};

}  // namespace

// The order of the members matters: metrics is built on log and setting on metrics, and
// destruction runs the other way round.
struct WindowTextFit::Parts {
  QuietLog log;
  platform::sdl::SdlFontMetrics metrics{log};
  WindowSetting setting{metrics};
  platform::LineBreaker breaker;
  std::optional<book::TextFit> fit;
};

WindowTextFit::WindowTextFit(const std::filesystem::path& contentDir) : parts_(std::make_unique<Parts>()) {
  // The scene library is given both registries, so they are filled before it is made.
  platform::ComponentRegistry components;
  platform::HandlerRegistry handlers;
  game::registerComponents(components);
  game::registerHandlers(handlers);
  platform::SceneLibrary scenes(contentDir, components, handlers);
  parts_->fit.emplace(book::TextFit{parts_->metrics, parts_->setting, parts_->breaker, {}});
  for (const scenario::Route& route : scenario::kRoutes)
    parts_->fit->boxes[static_cast<std::size_t>(route.number)] =
        book::routeTextBoxes(scenes.get(std::string(route.scene)), route.number);
}

WindowTextFit::~WindowTextFit() = default;

book::TextFit& WindowTextFit::fit() {
  return *parts_->fit;
}

std::string WindowTextFit::fontNote() const {
  if (parts_->metrics.available()) return "";
  return "no Japanese font found (install fonts-ipaexfont-gothic or set YAMI_FONT): texts are measured with "
         "wide letters 1 em and others half an em";
}
