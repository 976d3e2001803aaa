// platform/component_registry.h — the component classes a scene file may name, by their type name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace platform {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void add(std::string typeName) {
    factories_[std::move(typeName)] = [] { return std::make_unique<T>(); };
  }

  void addFactory(std::string typeName, Factory factory) {
    factories_[std::move(typeName)] = std::move(factory);
  }

  // Null when the name is unknown.
  std::unique_ptr<Component> create(std::string_view typeName) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

// The engine's own elements: Image, Text, Button, InputField, AudioSource, Movie.
void addPlatformComponents(ComponentRegistry& registry);

}  // namespace platform
