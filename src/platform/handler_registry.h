// platform/handler_registry.h — button handlers by their qualified name ("BTN.NextPage").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace platform {

// A handler is a method of a handler component class; a press runs it on the component of that class
// on the button's object, which is added when the scene did not declare one.
class HandlerRegistry {
 public:
  struct Handler {
    std::function<std::unique_ptr<Component>()> create;
    const ComponentType* type;  // of the handler component class
    std::function<void(Component&)> invoke;

    bool isInstance(const Component& c) const { return c.isA(*type); }
  };

  // `fn` is a member function of T or any callable taking T&.
  template <class T, class Fn>
  void add(const std::string& className, const std::string& method, Fn fn) {
    handlers_[className + "." + method] = Handler{
        [] { return std::make_unique<T>(); },
        &ComponentTypeOf<T>::type,
        [fn](Component& c) { std::invoke(fn, static_cast<T&>(c)); },
    };
  }

  const Handler* find(std::string_view qualifiedName) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace platform
