/*
 * Tells content changes by comparing two snapshots of the content folder, each mapping a relative
 * path to its write time and size. The constructor takes the first one as the baseline, so files
 * already there are no change. poll decides from the notice or the clock whether a look is due;
 * scan compares, sorts the differences into kinds and makes the new snapshot the baseline, so a
 * change is told once. settle moves the baseline for one file alone.
 */
#include "book/content_watcher.h"

#include <system_error>

#include "platform/change_notice.h"
#include "platform/language.h"

namespace book {

namespace {

// The one translation there is: its sheets' folder and the language book they build.
const std::string kTranslationCode(platform::languageCode(platform::Language::English));
// Built from kTranslationCode at start-up in the order of declaration, so it must stay below it.
const std::string kTranslationSheets = "book-" + kTranslationCode;
const std::string kLanguageBook = "book1." + kTranslationCode + ".json";

bool sheetExport(const std::filesystem::path& file) {
  return file.extension() == ".csv" || file.extension() == ".tsv";
}

// Editors leave their own files beside the one being edited (.swp, ~, .#name), and the book is written
// through a .partial file; none of them is content.
bool editorsOwn(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  return name.starts_with('.') || name.ends_with('~') || name.ends_with(".swp") || name.ends_with(".partial");
}

}  // namespace

ContentWatcher::ContentWatcher(std::filesystem::path contentDir, platform::ChangeNotice* notice,
                               Clock::time_point now)
    : contentDir_(std::move(contentDir)), notice_(notice), lastLook_(now) {
  // Watching starts before the baseline is taken, leaving no gap between the two in which a change
  // would go unnoticed.
  if (notice_ != nullptr) watchFolders();
  seen_ = look();
}

ContentWatcher::Snapshot ContentWatcher::look() const {
  Snapshot snapshot;
  auto add = [&](const std::filesystem::path& file) {
    std::error_code ec;
    const Seen seen{std::filesystem::last_write_time(file, ec), std::filesystem::file_size(file, ec)};
    // Keys are relative with forward slashes, the form that scan's prefixes and settle's argument
    // count on. A file whose size cannot be read is left out and so counts as absent.
    if (!ec) snapshot[file.lexically_relative(contentDir_).generic_string()] = seen;
  };
  std::error_code ec;
  if (std::filesystem::is_regular_file(contentDir_ / "book1.json", ec)) add(contentDir_ / "book1.json");
  if (std::filesystem::is_regular_file(contentDir_ / kLanguageBook, ec)) add(contentDir_ / kLanguageBook);
  for (const std::string& folder : {std::string("book"), kTranslationSheets})
    for (const auto& entry : std::filesystem::directory_iterator(contentDir_ / folder, ec))
      if (entry.is_regular_file(ec) && sheetExport(entry.path()) && !editorsOwn(entry.path()))
        add(entry.path());
  for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDir_ / "scenes", ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json" && !editorsOwn(entry.path()))
      add(entry.path());
  for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDir_ / "assets", ec))
    if (entry.is_regular_file(ec) && !editorsOwn(entry.path())) add(entry.path());
  return snapshot;
}

// Folders made after the start (assets/ added, a folder of pictures) are watched from the next change
// on: the content folder itself is watched, so making one is a change.
void ContentWatcher::watchFolders() {
  std::error_code ec;
  notice_->watch(contentDir_);
  notice_->watch(contentDir_ / "book");
  notice_->watch(contentDir_ / kTranslationSheets);
  for (const char* tree : {"scenes", "assets"}) {
    notice_->watch(contentDir_ / tree);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDir_ / tree, ec))
      if (entry.is_directory(ec)) notice_->watch(entry.path());
  }
}

ContentChanges ContentWatcher::poll(Clock::time_point now) {
  if (notifying()) {
    if (!notice_->changed()) return {};
    // New folders are watched before the files are read: what lands in them earlier is in the
    // snapshot, what lands later is left to the notice.
    watchFolders();
    return scan(now);
  }
  if (now - lastLook_ < kPollInterval) return {};
  return scan(now);
}

// Only this file's entry changes, so other edits made meanwhile are still told by the next scan. A
// file that is gone leaves the baseline as well.
void ContentWatcher::settle(const std::string& file) {
  Snapshot files = look();
  if (auto it = files.find(file); it != files.end())
    seen_.insert_or_assign(file, it->second);
  else
    seen_.erase(file);
}

ContentChanges ContentWatcher::scan(Clock::time_point now) {
  lastLook_ = now;
  Snapshot files = look();
  ContentChanges changes;
  // The slash in the prefix keeps the kinds apart: "book-en/1_MTR.csv" does not start with "book/"
  // and goes on to translations. What is left at the end lies below assets/, since look gathers
  // nothing else.
  auto mark = [&changes](const std::string& file) {
    if (file == "book1.json")
      changes.book = true;
    else if (file.starts_with("book/"))
      changes.sheets = true;
    else if (file == kLanguageBook || file.starts_with(kTranslationSheets + "/"))
      changes.translations = true;
    else if (file.starts_with("scenes/"))
      changes.scenes = true;
    else
      changes.assets = true;
  };
  for (const auto& [file, seen] : files)
    if (auto it = seen_.find(file); it == seen_.end() || !(it->second == seen)) mark(file);
  // Files of the last look that are gone now; a renamed file is thus marked under both its old and
  // its new name.
  for (const auto& [file, seen] : seen_)
    if (!files.contains(file)) mark(file);
  seen_ = std::move(files);
  return changes;
}

}  // namespace book
