#include "platform/handler_registry.h"

namespace platform {

const HandlerRegistry::Handler* HandlerRegistry::find(std::string_view qualifiedName) const {
  auto it = handlers_.find(qualifiedName);
  return it == handlers_.end() ? nullptr : &it->second;
}

}  // namespace platform
