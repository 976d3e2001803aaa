// game/saves_transfer.h — the saves file with the player's preferences in it: what 設定's 書き出す and
// 読み込む, and --export-saves and --import-saves, do with the player's store.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/key_value_store.h"
#include "platform/reading_store.h"
#include "platform/saves_file.h"
#include "platform/saves_merge.h"
#include "reading/preferences.h"

namespace game {

struct PlayerFiles {
  const platform::KeyValueStore& progress;  // only read: its values go out for information
  platform::ReadingStore& reading;
  std::optional<std::filesystem::path> preferences;  // the preferences file; none: there is none to keep
  // A running game applies preferences taken from the file; none: they are only written to the file.
  std::function<void(const reading::Preferences&)> applyPreferences;
};

// The bytes of a saves file of everything the player has, or why it could not be made.
std::variant<std::string, platform::SavesRefused> exportedBytes(const PlayerFiles& player);
// Written whole over `file`; the message when it could not be.
std::optional<std::string> exportSaves(const PlayerFiles& player, const std::filesystem::path& file);

// What an import came to: a line for the player, or the message that nothing was taken (the file was
// refused), or that a write failed part way (what was written stays).
struct ImportOutcome {
  enum class Result { Done, Refused, Failed };
  Result result = Result::Refused;
  std::string message;
  platform::MergeReport report;
  bool done() const { return result == Result::Done; }
};
// The preferences are taken only when the player has no preferences file yet; the progress values in
// the file are never written.
ImportOutcome importSavesBytes(const PlayerFiles& player, std::string_view bytes, const std::string& name);
ImportOutcome importSaves(const PlayerFiles& player, const std::filesystem::path& file);

// Where the game's buttons keep the saves file: beside the progress store, or in the current folder
// when the progress lives in memory only.
std::filesystem::path savesFileBeside(const std::optional<std::filesystem::path>& store);

}  // namespace game
