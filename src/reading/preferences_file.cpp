/*
 * Works out where the preferences file lies, and reads and writes it, turning the failures it
 * meets into log lines and defaults. load() decides what later saves may do: a file it could not
 * read sets leftAlone_, after which save() does nothing for the rest of the run, so it has to come
 * before the first save. A save that fails keeps its values in pending_, and the next save() or
 * writePending() tries again.
 */
#include "reading/preferences_file.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "platform/json_file.h"
#include "platform/log.h"
#include "platform/replace_file.h"
#include "reading/rebinding.h"

namespace reading {
namespace fs = std::filesystem;

namespace {

// A null pointer, as getenv gives for an unset variable, must be caught before a path is built
// from it. An empty or relative value is not absolute and counts as unset.
bool usable(const char* directory) {
  return directory != nullptr && fs::path(directory).is_absolute();
}

// Beside the file, never over an earlier one that was moved aside.
fs::path asideName(const fs::path& file) {
  fs::path aside = file;
  aside += ".damaged";
  // The names tried are .damaged, .damaged-2, .damaged-3 and so on until one is free.
  for (int n = 2; fs::exists(aside); ++n) {
    aside = file;
    aside += ".damaged-" + std::to_string(n);
  }
  return aside;
}

}  // namespace

fs::path preferencesPathFrom(const char* xdgConfigHome, const char* home) {
  fs::path configHome;
  if (usable(xdgConfigHome))
    configHome = xdgConfigHome;
  else if (usable(home))
    configHome = fs::path(home) / ".config";
  else
    return {};
  return configHome / "yamitsubaki" / "preferences.json";
}

fs::path defaultPreferencesPath() {
  return preferencesPathFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

PreferencesFile::PreferencesFile(std::optional<fs::path> file, platform::Log& log,
                                 std::function<void()> afterWrite)
    : file_(std::move(file)),
      log_(log),
      afterWrite_(std::move(afterWrite)),
      reader_(platform::readRegularFile) {}

Preferences PreferencesFile::load() {
  if (!file_) return {};
  std::string reason;
  // Only a text that fails to read as preferences comes round again, through the `continue`; a
  // file too large leaves by the `break` after the switch. If the second reading finds the file
  // gone or unreadable, that result holds and nothing is moved aside.
  for (int reading = 0; reading < 2; ++reading) {
    platform::FileText read = reader_(*file_, kLargestFile);
    switch (read.problem) {
      case platform::FileText::Problem::Missing:
        return {};
      case platform::FileText::Problem::NotAFile:
      case platform::FileText::Problem::Unreadable:
        leaveAlone(read.reason);
        return {};
      case platform::FileText::Problem::TooLarge:
        reason = read.reason;
        break;
      case platform::FileText::Problem::None:
        try {
          std::vector<std::string> problems;
          Preferences loaded =
              fromJson(platform::parseJson(read.text, file_->filename().string()), &problems);
          // What this returns is dropped: the call is for what it may add to `problems`. As it
          // stands inside the try, an exception from it counts as damage too.
          inputMapWith(loaded.keys, problems);
          for (const std::string& problem : problems)
            log_.write("preferences: " + file_->string() + ": " + problem);
          return loaded;
        } catch (const std::exception& e) {
          reason = e.what();
        }
        continue;
    }
    break;
  }
  std::error_code error;
  const fs::path aside = asideName(*file_);
  fs::rename(*file_, aside, error);
  log_.write(
      "preferences: " + file_->string() + " is damaged (" + reason + "); " +
      (error ? "it could not be moved aside (" + error.message() + ")" : "moved aside to " + aside.string()) +
      ", using the defaults");
  return {};
}

// Not moved aside: nothing is known to be wrong with what it holds, and it may be readable next time.
void PreferencesFile::leaveAlone(const std::string& why) {
  leftAlone_ = true;
  log_.write("preferences: " + file_->string() + " " + why +
             "; it is left as it is, and the defaults are used for this run without being saved");
}

void PreferencesFile::save(const Preferences& preferences) {
  if (!file_ || leftAlone_) return;
  const bool retrying = pending_.has_value();
  std::string reason;
  if (!write(preferences, reason)) {
    // Only the first of a row of failures is logged; the newest values replace those kept before.
    if (!retrying)
      log_.write("preferences: " + reason +
                 "; they are kept and written at the next change, scene change or quit");
    pending_ = preferences;
    return;
  }
  if (retrying) log_.write("preferences: wrote the preferences kept since the last save failed");
  // Comes after the last use of `preferences`: when called from writePending(), that is a
  // reference to the value inside pending_ itself, which reset() destroys.
  pending_.reset();
  if (afterWrite_) afterWrite_();
}

void PreferencesFile::writePending() {
  if (pending_) save(*pending_);
}

bool PreferencesFile::write(const Preferences& preferences, std::string& reason) {
  // The link is followed first, so that the directory made is the one the real file lies in. A
  // failure to make it is not told here; the result is that of the write below.
  const fs::path target = platform::linkTarget(*file_);
  std::error_code error;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
  return platform::replaceFile(*file_, toJson(preferences).dump(2) + "\n", reason);
}

}  // namespace reading
