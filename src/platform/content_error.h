// platform/content_error.h — a content file (scene, book, settings) that cannot be used as it stands.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The message always starts with the file and the place in it, so an author can go straight there.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
