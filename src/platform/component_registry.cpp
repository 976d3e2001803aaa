/*
 * Turns the type names of a scene file into new components: add() stores a factory under a name,
 * and create() looks it up and runs it.
 */
#include "platform/component_registry.h"

#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/letter_effects.h"
#include "platform/line_breaking_text.h"
#include "platform/movie.h"
#include "platform/text_input.h"
#include "platform/text_label.h"

namespace platform {

std::unique_ptr<Component> ComponentRegistry::create(std::string_view typeName) const {
  // The map's transparent comparison takes the string_view as it is, without making a string.
  auto it = factories_.find(typeName);
  return it == factories_.end() ? nullptr : it->second();
}

// Sorted by name, since the map keeps its keys in order.
std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, factory] : factories_) out.push_back(name);
  return out;
}

void addPlatformComponents(ComponentRegistry& registry) {
  registry.add<Image>("Image");
  registry.add<TextLabel>("Text");
  registry.add<Button>("Button");
  registry.add<TextInput>("InputField");
  registry.add<AudioSource>("AudioSource");
  registry.add<Movie>("Movie");
  registry.add<LineBreakingText>("LineBreakingText");
}

}  // namespace platform
