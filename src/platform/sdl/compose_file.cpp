#include "platform/sdl/compose_file.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace platform::sdl {
namespace {

// "@im=NAME" in XMODIFIERS names the X input method server; "none" (or nothing) is Xlib's own.
bool namesAServer(const std::optional<std::string>& modifiers) {
  if (!modifiers) return false;
  const std::string_view text = *modifiers;
  const std::size_t at = text.find("@im=");
  if (at == std::string_view::npos) return false;
  std::string_view name = text.substr(at + 4);
  name = name.substr(0, name.find('@'));
  return !name.empty() && name != "none";
}

// GTK_IM_MODULE=fcitx and the like: SDL talks to that server over D-Bus. Xlib's own ("xim" with no
// server named, or "simple") is no server.
bool namesAModule(const std::optional<std::string>& module) {
  return module && !module->empty() && *module != "xim" && *module != "simple" && *module != "none";
}

}  // namespace

bool composeFileUnneeded(const Environment& environment,
                         const std::function<bool(const std::string&)>& hasFile) {
  if (namesAServer(environment("XMODIFIERS"))) return false;
  for (const char* module : {"SDL_IM_MODULE", "GTK_IM_MODULE", "QT_IM_MODULE"})
    if (namesAModule(environment(module))) return false;
  if (environment("XCOMPOSEFILE")) return false;
  const std::optional<std::string> home = environment("HOME");
  return !(home && !home->empty() && hasFile(*home + "/.XCompose"));
}

ComposeFileSkipped::ComposeFileSkipped() {
#if YAMI_X11
  auto environment = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
  auto hasFile = [](const std::string& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
  };
  if (!composeFileUnneeded(environment, hasFile)) return;
  set_ = setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
#endif
}

ComposeFileSkipped::~ComposeFileSkipped() {
  if (set_) unsetenv("XCOMPOSEFILE");
}

}  // namespace platform::sdl
