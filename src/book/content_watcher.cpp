#include "book/content_watcher.h"

#include <system_error>

#if defined(__linux__)
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace book {

namespace {

constexpr auto kPollInterval = std::chrono::seconds(1);

bool sheetExport(const std::filesystem::path& file) {
  return file.extension() == ".csv" || file.extension() == ".tsv";
}

// Editors leave their own files beside the one being edited (.swp, ~, .#name); none of them is content.
bool editorsOwn(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  return name.starts_with('.') || name.ends_with('~') || name.ends_with(".swp") || name.ends_with(".partial");
}

}  // namespace

ContentWatcher::ContentWatcher(std::filesystem::path contentDir, Mode mode)
    : contentDir_(std::move(contentDir)) {
#if defined(__linux__)
  if (mode == Mode::Notify) {
    notify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notify_ >= 0) watchFolders();
  }
#else
  (void)mode;
#endif
  seen_ = look();
  lastLook_ = std::chrono::steady_clock::now();
}

ContentWatcher::~ContentWatcher() {
#if defined(__linux__)
  if (notify_ >= 0) close(notify_);
#endif
}

ContentWatcher::Snapshot ContentWatcher::look() const {
  Snapshot snapshot;
  std::error_code ec;
  auto add = [&](const std::filesystem::path& file) {
    std::error_code fileError;
    Seen seen{std::filesystem::last_write_time(file, fileError), std::filesystem::file_size(file, fileError)};
    if (!fileError) snapshot[std::filesystem::relative(file, contentDir_, fileError).generic_string()] = seen;
  };
  if (std::filesystem::is_regular_file(contentDir_ / "book1.json", ec)) add(contentDir_ / "book1.json");
  for (const auto& entry : std::filesystem::directory_iterator(contentDir_ / "book", ec))
    if (entry.is_regular_file(ec) && sheetExport(entry.path()) && !editorsOwn(entry.path()))
      add(entry.path());
  for (const auto& entry : std::filesystem::directory_iterator(contentDir_ / "scenes", ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json" && !editorsOwn(entry.path()))
      add(entry.path());
  for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDir_ / "assets", ec))
    if (entry.is_regular_file(ec) && !editorsOwn(entry.path())) add(entry.path());
  return snapshot;
}

// Folders made after the start (assets/ added, a folder of pictures) are watched from the next look on.
void ContentWatcher::watchFolders() {
#if defined(__linux__)
  constexpr std::uint32_t kEvents =
      IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MODIFY;
  auto watch = [this](const std::filesystem::path& dir) {
    // Watching a folder twice gives the same watch; a folder that is not there is watched once it is.
    inotify_add_watch(notify_, dir.c_str(), kEvents);
  };
  std::error_code ec;
  watch(contentDir_);
  for (const char* folder : {"book", "scenes", "assets"})
    if (std::filesystem::is_directory(contentDir_ / folder, ec)) watch(contentDir_ / folder);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDir_ / "assets", ec))
    if (entry.is_directory(ec)) watch(entry.path());
#endif
}

bool ContentWatcher::drainEvents() {
#if defined(__linux__)
  bool told = false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    ssize_t got = read(notify_, buffer, sizeof buffer);
    if (got <= 0) break;
    told = true;
  }
  return told;
#else
  return false;
#endif
}

ContentChanges ContentWatcher::poll() {
  if (notifying()) {
    if (!drainEvents()) return {};
    watchFolders();
    return scan();
  }
  const auto now = std::chrono::steady_clock::now();
  if (now - lastLook_ < kPollInterval) return {};
  return scan();
}

ContentChanges ContentWatcher::scan() {
  lastLook_ = std::chrono::steady_clock::now();
  Snapshot now = look();
  ContentChanges changes;
  auto mark = [&changes](const std::string& file) {
    if (file == "book1.json")
      changes.book = true;
    else if (file.starts_with("book/"))
      changes.sheets = true;
    else if (file.starts_with("scenes/"))
      changes.scenes = true;
    else
      changes.assets = true;
  };
  for (const auto& [file, seen] : now)
    if (auto it = seen_.find(file); it == seen_.end() || !(it->second == seen)) mark(file);
  for (const auto& [file, seen] : seen_)
    if (!now.contains(file)) mark(file);
  seen_ = std::move(now);
  return changes;
}

}  // namespace book
