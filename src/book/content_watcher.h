// book/content_watcher.h — notices when the authors change the content the game runs on: the sheet
// exports in book/, book1.json, the translators' sheets in book-en/ and book1.en.json, the scene files
// (and the shared parts below scenes/) and the art and sound files below assets/.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace platform {
class ChangeNotice;
}

namespace book {

struct ContentChanges {
  bool sheets = false;        // a file of book/
  bool book = false;          // book1.json
  bool translations = false;  // a file of book-en/, or book1.en.json
  bool scenes = false;        // a file below scenes/
  bool assets = false;        // a file below assets/

  bool any() const { return sheets || book || translations || scenes || assets; }
};

class ContentWatcher {
 public:
  using Clock = std::chrono::steady_clock;
  // Without the system's notice, the files are looked at this often.
  static constexpr Clock::duration kPollInterval = std::chrono::seconds(1);

  // `notice`: the system's word on changes, which the watcher points at the content's folders; none:
  // the files are polled. `now` starts the first poll interval.
  ContentWatcher(std::filesystem::path contentDir, platform::ChangeNotice* notice, Clock::time_point now);

  // Cheap enough for every frame: looks at the files only when the notice told of a change or, when
  // polling, once kPollInterval has passed since the last look.
  ContentChanges poll(Clock::time_point now);
  // Looks at every file now and tells what differs from the last look.
  ContentChanges scan(Clock::time_point now);
  // Takes `file` (relative to the content folder) as it is now, without telling it as a change: a file
  // the game wrote itself.
  void settle(const std::string& file);
  bool notifying() const { return notice_ != nullptr; }

 private:
  struct Seen {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    bool operator==(const Seen&) const = default;
  };
  using Snapshot = std::map<std::string, Seen>;

  Snapshot look() const;
  void watchFolders();

  std::filesystem::path contentDir_;
  platform::ChangeNotice* notice_;
  Snapshot seen_;
  Clock::time_point lastLook_;
};

}  // namespace book
