/*
 * Finds handlers and actions by name in two ordered maps; a returned pointer stays valid until its
 * entry is erased, as removeAction does.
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

void HandlerRegistry::removeAction(std::string_view name) {
  // Erased through the iterator, as erasing by string_view needs C++23; an unknown name is
  // ignored.
  if (auto it = actions_.find(name); it != actions_.end()) actions_.erase(it);
}

const Action* HandlerRegistry::findAction(std::string_view name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : &it->second;
}

}  // namespace platform
