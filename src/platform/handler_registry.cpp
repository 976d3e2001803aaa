/*
 * Looks handlers up by qualified name and lists the names in sorted order; find() returns null for
 * an unknown name.
 */
#include "platform/handler_registry.h"

namespace platform {

const HandlerRegistry::Handler* HandlerRegistry::find(std::string_view qualifiedName) const {
  auto it = handlers_.find(qualifiedName);
  return it == handlers_.end() ? nullptr : &it->second;
}

std::vector<std::string> HandlerRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, handler] : handlers_) out.push_back(name);
  return out;
}

}  // namespace platform
