// game/store_location.h — where the progress store and the content live on a desktop system.
#pragma once

#include <filesystem>

namespace game {

// $XDG_DATA_HOME/yamitsubaki/progress.db, or ~/.local/share/yamitsubaki/progress.db when that is unset
// or not absolute. Empty when there is no usable home either: progress is then kept in memory only.
std::filesystem::path defaultStorePath();

// The same from given values (null for an unset variable), so it can be worked out without the
// process environment.
std::filesystem::path storePathFrom(const char* xdgDataHome, const char* home);

// The content installed with the programs: PREFIX/share/yamitsubaki for PREFIX/bin/PROGRAM, when it
// holds a settings.json. Otherwise `fallback`: a program run from its build folder uses the content
// next to its sources.
std::filesystem::path contentDirFor(const std::filesystem::path& executable,
                                    const std::filesystem::path& fallback);

// The same for the running program, so that an installed game runs from any working directory.
std::filesystem::path defaultContentDir(const std::filesystem::path& fallback);

}  // namespace game
