// platform/web/web_scene_files.h — the scene load gate of the web page: a scene is loaded once the page
// (web/yamitsubaki-page.js) has fetched the pictures, sounds and movies the site lists for it into the
// virtual file system, so that no page turn waits on the network and no page shows half-built. A file
// that cannot be fetched is named in the log and drawn or played as a placeholder, as a missing file is.
#pragma once

#include <set>
#include <string>

#include "platform/scene_load_gate.h"

namespace platform {
class Log;
}

namespace platform::web {

class WebSceneFiles final : public SceneLoadGate {
 public:
  explicit WebSceneFiles(Log& log) : log_(log) {}

  bool ready(const std::string& name) override;
  void prefetch(const std::string& name) override;

 private:
  Log& log_;
  std::set<std::string> ready_;
};

}  // namespace platform::web
