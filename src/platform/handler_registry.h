// platform/handler_registry.h — button handlers by their qualified name ("BTN.NextPage").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"

namespace platform {

class InputRouting;

// What an action did. Only Quit is acted on by the windows; Declined leaves the input its plain meaning.
enum class ActionResult { Pressed, Ignored, Quit, Declined };

// How an action was reached: by an input (with the routing it came through), or by a button of the
// game's own (no routing).
struct ActionCall {
  InputRouting* routing = nullptr;
  bool down = true;  // a held key: gone down, or let go
  int argument = 0;  // a number the pressing button carries (the history line of a voice button)
};
using Action = std::function<ActionResult(const ActionCall&)>;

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

  // Actions: what an input or a button does, by name, run without a button of its own. Added and
  // removed by the object that does them, which may live shorter than the registry.
  void addAction(const std::string& name, Action action) { actions_[name] = std::move(action); }
  void removeAction(std::string_view name);
  const Action* findAction(std::string_view name) const;

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
  std::map<std::string, Action, std::less<>> actions_;
};

}  // namespace platform
