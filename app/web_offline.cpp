#include "app/web_offline.h"

#include <emscripten.h>

#include <cmath>
#include <optional>

#include "platform/utf.h"

namespace app {
namespace {

constexpr std::u16string_view kStorageRefused =
    u"ブラウザが保存領域の保持を許可しませんでした。設定の「書き出す」でセーブを保存できます。";
// Long enough to read both sentences, at the top of the stage.
constexpr reading::NoticeLook kNoticeLook = {{0, 330}, {1500, 64}, 28, 10};

EM_JS(void, pageOfferDownload, (), {
  if (Module.yamiOfferDownload) Module.yamiOfferDownload();
});
EM_JS(void, pageDownloadAll, (), { Module.yamiDownloadAll(); });

WebOffline* current = nullptr;  // the page's calls go to it

// Megabytes to a tenth, written the same whatever the locale.
std::u16string megabytes(double bytes) {
  const long tenths = std::lround(bytes / (1024.0 * 1024.0) * 10);
  return platform::utf8ToUtf16(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10)).value_or(u"");
}

// The button's words for the cache's state, with the bytes fetched of `total`: two lines, the size on
// the second, for the button is as narrow as the saves file's column.
std::u16string downloadLabel(WholeState state, double received, double total) {
  const std::u16string size = u"\n(" + megabytes(total) + u" MB)";
  switch (state) {
    case WholeState::Partial:
      return u"すべてダウンロード" + size;
    case WholeState::Running:
      return u"ダウンロード中…\n" + megabytes(received) + u" / " + megabytes(total) + u" MB";
    case WholeState::Whole:
      return u"ダウンロード済み" + size;
    case WholeState::Failed:
      return u"もう一度ダウンロード" + size;
  }
  return u"すべてダウンロード" + size;
}

}  // namespace

WebOffline::WebOffline(platform::Engine& engine, reading::ReadingAids& aids)
    : aids_(aids), notice_(engine, kStorageNotice, std::u16string(kStorageRefused), kNoticeLook) {
  current = this;
  // The page answers once it knows what its cache holds; a page without one never does.
  pageOfferDownload();
}

WebOffline::~WebOffline() {
  current = nullptr;
}

void WebOffline::start() {
  pageDownloadAll();
}

void WebOffline::progress(WholeState state, double received, double total) {
  std::u16string label = downloadLabel(state, received, total);
  if (!offered_) {
    offered_ = true;
    aids_.offerWholeDownload(this, label);
  }
  const std::optional<float> share = state == WholeState::Running && total > 0
                                         ? std::optional<float>(static_cast<float>(received / total))
                                         : std::nullopt;
  aids_.showDownload(std::move(label), share);
}

void WebOffline::storageRefused() {
  notice_.show();
}

}  // namespace app

// For the page: what its offline cache holds (a WholeState), `received` bytes fetched of `total`.
extern "C" EMSCRIPTEN_KEEPALIVE void yami_web_download_progress(int state, double received, double total) {
  if (app::current != nullptr && state >= 0 && state <= 3)
    app::current->progress(static_cast<app::WholeState>(state), received, total);
}

// For the page: navigator.storage.persist() answered no.
extern "C" EMSCRIPTEN_KEEPALIVE void yami_web_storage_refused() {
  if (app::current != nullptr) app::current->storageRefused();
}

// For the browser test: 1 while the notice that the browser may clear the storage is showing.
extern "C" EMSCRIPTEN_KEEPALIVE int yami_web_storage_notice_showing() {
  return app::current != nullptr && app::current->storageNoticeShowing() ? 1 : 0;
}
