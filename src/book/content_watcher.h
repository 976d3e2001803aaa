// book/content_watcher.h — notices when the authors change the content the game runs on: the sheet
// exports in book/, book1.json, the scene files and the art and sound files in assets/.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace book {

struct ContentChanges {
  bool sheets = false;  // a file of book/
  bool book = false;    // book1.json
  bool scenes = false;  // a file of scenes/
  bool assets = false;  // a file below assets/

  bool any() const { return sheets || book || scenes || assets; }
};

class ContentWatcher {
 public:
  // Notify: the system tells of changes (inotify) where it can, else the files are looked at once a
  // second. Poll: always the latter.
  enum class Mode { Notify, Poll };

  ContentWatcher(std::filesystem::path contentDir, Mode mode);
  ~ContentWatcher();
  ContentWatcher(const ContentWatcher&) = delete;
  ContentWatcher& operator=(const ContentWatcher&) = delete;

  // Cheap enough for every frame: looks at the files only when the system told of a change or, when
  // polling, once a second.
  ContentChanges poll();
  // Looks at every file now and tells what differs from the last look.
  ContentChanges scan();
  // Whether the system tells of changes (else the files are polled).
  bool notifying() const { return notify_ >= 0; }

 private:
  struct Seen {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    bool operator==(const Seen&) const = default;
  };
  using Snapshot = std::map<std::string, Seen>;

  Snapshot look() const;
  void watchFolders();
  bool drainEvents();  // true when the system told of anything

  std::filesystem::path contentDir_;
  Snapshot seen_;
  int notify_ = -1;  // the inotify descriptor; -1: polling
  std::chrono::steady_clock::time_point lastLook_;
};

}  // namespace book
