/*
 * Sets the engine's high-contrast state and overrides the opacity of the scene's text backing to
 * match, leaving the picture alone where the scene, the object or its image is absent.
 */
#include "reading/high_contrast.h"

#include <string_view>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/scene_library.h"

namespace reading {
namespace {

// The sheet under the page's text, translucent as authored.
constexpr std::string_view kTextBacking = "TextHaikei";

}  // namespace

void applyHighContrast(platform::Engine& engine, bool on) {
  // Only off-while-off returns early; on-while-on runs through, since a newly loaded scene has a
  // backing not yet overridden.
  if (!on && !engine.highContrast()) return;
  engine.setHighContrast(on);
  platform::SceneInstance* scene = engine.scene();
  platform::GameObject* backing = scene != nullptr ? scene->findAny(kTextBacking) : nullptr;
  auto* image = backing != nullptr ? backing->getComponent<platform::Image>() : nullptr;
  if (image == nullptr) return;
  if (on)
    image->shownOpacity = 1.0f;
  else
    image->shownOpacity.reset();
}

}  // namespace reading
