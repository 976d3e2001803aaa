/*
 * Maps a resource name to its file, with a registered replacement winning over the content
 * directory.
 */
#include "platform/resources.h"

namespace platform {

std::filesystem::path Resources::pathOf(const std::string& name) const {
  if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
  return contentDir_ / (name + ".json");
}

}  // namespace platform
