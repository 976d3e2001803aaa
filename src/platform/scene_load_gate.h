// platform/scene_load_gate.h — what a scene needs before it can be loaded, for a backend whose files
// arrive over a network: a requested load waits until its scene's files are in.
#pragma once

#include <string>

namespace platform {

class SceneLoadGate {
 public:
  virtual ~SceneLoadGate() = default;

  // Whether scene `name` can be loaded now. Asked at the start of every frame while its load waits;
  // the first ask starts getting what it needs. Meanwhile the current scene goes on running.
  virtual bool ready(const std::string& name) = 0;
  // A scene likely to be asked for soon: what it needs may be got in the meantime.
  virtual void prefetch(const std::string& name) = 0;
};

}  // namespace platform
