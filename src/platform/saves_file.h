// platform/saves_file.h — the saves file a player carries to another device: an SQLite file of its own
// kind (its application id and format version), holding the saved games with their pictures, the pages
// read, the place to come back to, the preferences as their text, and the progress values for
// information only. Made and read whole in memory, so it is the same bytes on every device.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/key_value_store.h"
#include "platform/reading_store.h"

namespace platform {

// PRAGMA application_id of a saves file: "YSAV".
inline constexpr std::int32_t kSavesFileId = 0x59534156;
// PRAGMA user_version: the newest format this game writes and reads.
inline constexpr int kSavesFileVersion = 1;
// A saves file holds at most a few dozen pictures of 320×180; one far larger is not ours.
inline constexpr std::uintmax_t kLargestSavesFile = std::uintmax_t{256} << 20;
// The name it has in the data folder, where the game's buttons write and read it.
inline constexpr std::string_view kSavesFileName = "yamitsubaki-saves.db";

struct SavesContent {
  std::map<int, SavedGame> games;
  std::vector<PageRef> readPages;
  std::optional<ResumeValues> resume;
  std::optional<std::string> preferences;  // the preferences file's text, as it was
  std::vector<StoredEntry> progress;       // for information: importing never writes them
};

// Why a file is not taken; `message` names the file and says why.
struct SavesRefused {
  std::string message;
};

// The file's bytes, or why they could not be made.
std::variant<std::string, SavesRefused> savesFileBytes(const SavesContent& content);
// Written whole or not at all, over whatever `file` held.
std::optional<SavesRefused> writeSavesFile(const std::filesystem::path& file, const SavesContent& content);

// `name` is how the message names the file. Anything damaged, of another kind or of a newer format
// refuses the whole file.
std::variant<SavesContent, SavesRefused> readSavesBytes(std::string_view bytes, const std::string& name);
std::variant<SavesContent, SavesRefused> readSavesFile(const std::filesystem::path& file);

// Whether these bytes begin as a saves file does, for refusing it where a progress store is due.
bool looksLikeSavesFile(std::string_view header);
bool isSavesFile(const std::filesystem::path& file);

}  // namespace platform
