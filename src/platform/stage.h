// platform/stage.h — the stage objects of the scene that is showing, reached by name.
#pragma once

#include <string_view>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace platform {

// Objects a scene lacks are passed over: a name that no object carries switches nothing on.
class Stage {
 public:
  explicit Stage(platform::Engine& engine) : engine_(engine) {}

  platform::GameObject* object(std::string_view name) const;
  void switchOn(std::string_view name) const { set(name, true); }
  void switchOff(std::string_view name) const { set(name, false); }
  void set(std::string_view name, bool active) const;
  // Every object of the scene whose button runs `handler` ("BTN.BackPage"), wherever the scene puts it.
  void setControls(std::string_view handler, bool active) const;

  template <class T>
  T* component(std::string_view name) const {
    platform::GameObject* o = object(name);
    return o == nullptr ? nullptr : o->getComponent<T>();
  }

 private:
  platform::Engine& engine_;
};

}  // namespace platform
