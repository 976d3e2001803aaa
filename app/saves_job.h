// app/saves_job.h — --export-saves FILE and --import-saves FILE: the job done against the player's
// store and preferences, and the program ends, as the game and the runner both do.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/log.h"

namespace app {

// The options a program takes for it.
inline constexpr const char* kExportSaves = "--export-saves";
inline constexpr const char* kImportSaves = "--import-saves";

struct SavesJobPlace {
  std::optional<std::filesystem::path> store;        // none: a store in memory, empty
  std::optional<std::filesystem::path> preferences;  // none: no preferences go out or come in
  std::vector<std::string> playOptions;              // the program's options of play, which the job refuses
};

bool savesJobAsked(const CommandLine& line);

// None when the line asks for neither; else the exit status, the outcome told on standard output and a
// fault on standard error after `program`: 0 done, 1 the file could not be written, 2 a file refused
// (the saves file or the store) or both options given.
std::optional<int> runSavesJob(const CommandLine& line, const SavesJobPlace& place,
                               const std::string& program, platform::Log& log);

}  // namespace app
