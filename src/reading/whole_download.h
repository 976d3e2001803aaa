// reading/whole_download.h — 設定's すべてダウンロード, where the game has it (the browser): every file of
// the game fetched at once, so that it plays with no network. The game offers it; without the offer
// the button is not there.
#pragma once

namespace reading {

class WholeDownload {
 public:
  virtual ~WholeDownload() = default;
  // The progress comes later, through ReadingAids::showDownload.
  virtual void start() = 0;
};

}  // namespace reading
