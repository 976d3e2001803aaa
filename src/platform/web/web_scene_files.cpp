#include "platform/web/web_scene_files.h"

#include <emscripten.h>

#include <cstdlib>
#include <sstream>

#include "platform/log.h"

namespace platform::web {
namespace {

// 1 once the scene's files are in (or found missing), 0 while they are being fetched; the first call
// starts the fetch.
EM_JS(int, pageSceneReady, (const char* scene), { return Module.yamiSceneReady(UTF8ToString(scene)); });
EM_JS(void, pageScenePrefetch, (const char* scene), { Module.yamiScenePrefetch(UTF8ToString(scene)); });
// What could not be fetched, one line each, in a string of malloc()'s.
EM_JS(char*, pageSceneProblems, (const char* scene),
      { return Module.yamiSceneProblems(UTF8ToString(scene)); });

}  // namespace

bool WebSceneFiles::ready(const std::string& name) {
  if (ready_.contains(name)) return true;
  if (pageSceneReady(name.c_str()) == 0) return false;
  ready_.insert(name);
  if (char* problems = pageSceneProblems(name.c_str())) {
    std::istringstream lines(problems);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) log_.write("scene " + name + ": " + line);
    std::free(problems);
  }
  return true;
}

void WebSceneFiles::prefetch(const std::string& name) {
  if (!ready_.contains(name)) pageScenePrefetch(name.c_str());
}

}  // namespace platform::web
