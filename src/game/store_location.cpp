#include "game/store_location.h"

#include <cstdlib>
#include <system_error>

namespace game {
namespace {

// A relative directory would move with the working directory, and progress with it.
bool usable(const char* directory) {
  return directory != nullptr && std::filesystem::path(directory).is_absolute();
}

}  // namespace

std::filesystem::path storePathFrom(const char* xdgDataHome, const char* home) {
  std::filesystem::path dataHome;
  if (usable(xdgDataHome))
    dataHome = xdgDataHome;
  else if (usable(home))
    dataHome = std::filesystem::path(home) / ".local" / "share";
  else
    return {};
  return dataHome / "yamitsubaki" / "progress.db";
}

std::filesystem::path defaultStorePath() {
  return storePathFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path contentDirFor(const std::filesystem::path& executable,
                                    const std::filesystem::path& fallback) {
  const std::filesystem::path bin = executable.parent_path();
  if (bin.filename() != "bin") return fallback;
  std::filesystem::path installed = bin.parent_path() / "share" / "yamitsubaki";
  std::error_code error;
  if (!std::filesystem::is_regular_file(installed / "settings.json", error)) return fallback;
  return installed;
}

std::filesystem::path defaultContentDir(const std::filesystem::path& fallback) {
  // Linux names the program's own file, its links resolved; elsewhere the build's content is used.
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.is_absolute()) return fallback;
  return contentDirFor(executable, fallback);
}

}  // namespace game
