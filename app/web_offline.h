// app/web_offline.h — playing in the browser with no network, and storage that lasts: 設定's
// すべてダウンロード (the page fetches every file of the game into the offline cache; its size, then its
// progress, on the button) and the notice that the browser would not promise to keep the storage.
#pragma once

#include <string>

#include "reading/reading_aids.h"
#include "reading/timed_notice.h"
#include "reading/whole_download.h"

namespace app {

// What the page says of the offline cache.
enum class WholeState { Partial = 0, Running = 1, Whole = 2, Failed = 3 };

class WebOffline final : public reading::WholeDownload {
 public:
  static constexpr const char* kStorageNotice = "StorageNotice";

  WebOffline(platform::Engine& engine, reading::ReadingAids& aids);
  ~WebOffline() override;
  WebOffline(const WebOffline&) = delete;
  WebOffline& operator=(const WebOffline&) = delete;

  void start() override;
  // The page's word on the cache: the first one offers the button.
  void progress(WholeState state, double received, double total);
  // The browser refused to keep the storage for good: the player is told, with the safe way.
  void storageRefused();
  bool storageNoticeShowing() const { return notice_.showing(); }

 private:
  reading::ReadingAids& aids_;
  reading::TimedNotice notice_;
  bool offered_ = false;
};

}  // namespace app
