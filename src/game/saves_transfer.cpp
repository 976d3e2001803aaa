/*
 * Carries the saves, the pages read and the preferences between the player's stores and one saves
 * file. Export gathers them into bytes and replaces the file; import reads the bytes, checks them,
 * merges them into the reading store and then considers the preferences. The functions that take a
 * path are thin layers over those that work on bytes, so both ways of calling share the same
 * checks.
 */
#include "game/saves_transfer.h"

#include <exception>
#include <system_error>
#include <vector>

#include "platform/json_file.h"
#include "platform/regular_file.h"
#include "platform/replace_file.h"
#include "platform/saves_merge.h"
#include "reading/preferences_file.h"

namespace game {
namespace fs = std::filesystem;

namespace {

// Preferences that do not read as ours would be moved aside as damaged at the next start.
std::optional<reading::Preferences> readable(const std::string& text) {
  try {
    std::vector<std::string> problems;
    // Listed problems are dropped: only an exception makes the preferences unreadable.
    return reading::fromJson(platform::parseJson(text, "preferences"), &problems);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool there(const fs::path& file) {
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is gone still counts as a file
  // that is there.
  return fs::exists(fs::symlink_status(file, error));
}

// As the preferences file writes itself: its folder made first, the file replaced where a link points.
bool writeText(const fs::path& file, const std::string& text, std::string& reason) {
  const fs::path target = platform::linkTarget(file);
  std::error_code ignored;
  // An error here is ignored because the write that follows fails in its turn and gives the
  // reason.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ignored);
  return platform::replaceFile(file, text, reason);
}

ImportOutcome outcome(ImportOutcome::Result result, std::string message) {
  ImportOutcome said;
  said.result = result;
  said.message = std::move(message);
  return said;
}

}  // namespace

std::variant<std::string, platform::SavesRefused> exportedBytes(const PlayerFiles& player) {
  platform::SavesContent content = platform::exportedSaves(player.reading, player.progress.entries());
  if (player.preferences) {
    platform::FileText text =
        platform::readRegularFile(*player.preferences, reading::PreferencesFile::kLargestFile);
    // Preferences that cannot be read are left out, and the saves are exported without them.
    if (text.ok()) content.preferences = std::move(text.text);
  }
  return platform::savesFileBytes(content);
}

std::optional<std::string> exportSaves(const PlayerFiles& player, const fs::path& file) {
  auto bytes = exportedBytes(player);
  if (auto* refused = std::get_if<platform::SavesRefused>(&bytes)) return refused->message;
  std::string reason;
  if (!platform::replaceFile(file, std::get<std::string>(bytes), reason))
    return "saves file " + file.string() + " could not be written: " + reason;
  return std::nullopt;
}

ImportOutcome importSavesBytes(const PlayerFiles& player, std::string_view bytes, const std::string& name) {
  auto read = platform::readSavesBytes(bytes, name);
  if (auto* refused = std::get_if<platform::SavesRefused>(&read))
    return outcome(ImportOutcome::Result::Refused, refused->message);
  const platform::SavesContent& content = std::get<platform::SavesContent>(read);
  std::optional<reading::Preferences> preferences;
  if (content.preferences) {
    // Checked before the merge, so that a refusal leaves the stores untouched. This holds even
    // when the player's own preferences will be kept: bad ones refuse the whole import.
    preferences = readable(*content.preferences);
    if (!preferences)
      return outcome(
          ImportOutcome::Result::Refused,
          "saves file " + name + ": its preferences do not read as the game's; nothing was imported");
  }
  platform::MergeReport report;
  if (auto failed = platform::importSaves(content, player.reading, report))
    return outcome(ImportOutcome::Result::Failed,
                   "saves file " + name + ": " + *failed + "; " + platform::describe(report));
  // Preferences are taken only by a player who has a place for them and nothing there yet;
  // existing ones are never replaced.
  if (preferences && player.preferences && !there(*player.preferences)) {
    std::string reason;
    // A running game takes the parsed preferences through its callback; without one, the text from
    // the saves file is written as it came.
    if (player.applyPreferences) {
      player.applyPreferences(*preferences);
      report.preferencesTaken = "the preferences taken";
    } else if (writeText(*player.preferences, *content.preferences, reason)) {
      report.preferencesTaken = "the preferences taken";
    } else {
      // The saves are already merged by now, so this failure is only reported and the import still
      // counts as done.
      report.preferencesTaken = "the preferences could not be written (" + reason + ")";
    }
  }
  ImportOutcome done = outcome(ImportOutcome::Result::Done, platform::describe(report));
  done.report = report;
  return done;
}

ImportOutcome importSaves(const PlayerFiles& player, const fs::path& file) {
  // The size limit applies before any parsing, and a file that fails here changes nothing.
  platform::FileText read = platform::readRegularFile(file, platform::kLargestSavesFile);
  if (!read.ok())
    return outcome(ImportOutcome::Result::Refused,
                   "saves file " + file.string() + " " + read.reason + "; nothing was imported");
  return importSavesBytes(player, read.text, file.string());
}

fs::path savesFileBeside(const std::optional<fs::path>& store) {
  const fs::path name{std::string(platform::kSavesFileName)};
  // A store at data/progress.db gives the data folder. A bare progress.db has no parent path, so,
  // as with no store at all, the name alone is returned, relative to the working directory.
  return store && store->has_parent_path() ? store->parent_path() / name : name;
}

}  // namespace game
