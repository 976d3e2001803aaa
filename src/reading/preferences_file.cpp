#include "reading/preferences_file.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/json_file.h"
#include "platform/log.h"

namespace reading {
namespace fs = std::filesystem;

namespace {

bool usable(const char* directory) {
  return directory != nullptr && fs::path(directory).is_absolute();
}

// Beside the file, never over an earlier one that was moved aside.
fs::path asideName(const fs::path& file) {
  fs::path aside = file;
  aside += ".damaged";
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
    : file_(std::move(file)), log_(log), afterWrite_(std::move(afterWrite)) {}

Preferences PreferencesFile::load() {
  if (!file_) return {};
  std::error_code error;
  if (!fs::exists(*file_, error)) return {};
  std::string reason;
  try {
    std::ifstream in(*file_, std::ios::binary);
    if (!in) throw std::runtime_error("it cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return fromJson(platform::parseJson(text.str(), file_->filename().string()));
  } catch (const std::exception& e) {
    reason = e.what();
  }
  const fs::path aside = asideName(*file_);
  fs::rename(*file_, aside, error);
  log_.write(
      "preferences: " + file_->string() + " is damaged (" + reason + "); " +
      (error ? "it could not be moved aside (" + error.message() + ")" : "moved aside to " + aside.string()) +
      ", using the defaults");
  return {};
}

void PreferencesFile::save(const Preferences& preferences) {
  if (!file_) return;
  std::error_code error;
  if (file_->has_parent_path()) fs::create_directories(file_->parent_path(), error);
  fs::path temporary = *file_;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << toJson(preferences).dump(2) << '\n';
    out.flush();
    if (!out) {
      log_.write("preferences: cannot write " + temporary.string() + "; they are kept for this run only");
      fs::remove(temporary, error);
      return;
    }
  }
  fs::rename(temporary, *file_, error);
  if (error) {
    log_.write("preferences: cannot replace " + file_->string() + " (" + error.message() + ")");
    return;
  }
  if (afterWrite_) afterWrite_();
}

}  // namespace reading
