#include "game/store_location.h"

#include <cstdlib>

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

}  // namespace game
