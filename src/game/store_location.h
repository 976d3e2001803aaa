// game/store_location.h — where the progress store lives on a desktop system.
#pragma once

#include <filesystem>

namespace game {

// $XDG_DATA_HOME/yamitsubaki/progress.db, or ~/.local/share/yamitsubaki/progress.db when that is unset
// or not absolute. Empty when there is no usable home either: progress is then kept in memory only.
std::filesystem::path defaultStorePath();

// The same from given values (null for an unset variable), so it can be worked out without the
// process environment.
std::filesystem::path storePathFrom(const char* xdgDataHome, const char* home);

}  // namespace game
