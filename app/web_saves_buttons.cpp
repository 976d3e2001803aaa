/*
 * Carries saves in and out of the game by way of files in the page's file system. An export writes
 * its file and offers it as a download in one call. An import takes two steps: the first only asks
 * the page for a file, and uploaded() later reads it, imports its bytes and shows the outcome.
 */
#include "app/web_saves_buttons.h"

#include <filesystem>
#include <system_error>

#include "game/saves_buttons.h"
#include "platform/program_text.h"
#include "platform/regular_file.h"
#include "platform/saves_file.h"
#include "platform/utf.h"
#include "platform/web/web_page.h"

namespace app {
namespace {

// Outside the folder kept in the browser's storage: the file passes through and is gone.
const std::filesystem::path kOutgoing = "/saves-out";
const std::filesystem::path kUpload = "/saves-in/upload.db";

}  // namespace

std::u16string WebSavesButtons::exportSaves() {
  std::error_code ignored;
  std::filesystem::create_directories(kOutgoing, ignored);
  const std::filesystem::path file = kOutgoing / std::string(platform::kSavesFileName);
  if (auto failed = game::exportSaves(player_, file))
    return aids_.languageSwitch().translation().fill(platform::N_(u"書き出せませんでした: %s"),
                                                     {platform::utf8ToUtf16(*failed).value_or(u"?")});
  platform::web::offerDownload(file, std::string(platform::kSavesFileName));
  return platform::N_(u"書き出しました: ダウンロードされたファイルを保存してください");
}

std::u16string WebSavesButtons::importSaves() {
  std::error_code ignored;
  std::filesystem::create_directories(kUpload.parent_path(), ignored);
  platform::web::chooseUpload(kUpload);
  return platform::N_(u"読み込むファイルを選んでください");
}

void WebSavesButtons::uploaded(const std::string& name) {
  platform::FileText read = platform::readRegularFile(kUpload, platform::kLargestSavesFile);
  std::error_code ignored;
  // Its bytes are in `read` by now, so the file goes whether or not the reading went well, and is
  // not left for the next upload to meet.
  std::filesystem::remove(kUpload, ignored);
  game::ImportOutcome outcome;
  if (read.ok())
    outcome = game::importSavesBytes(player_, read.text, name);
  else
    outcome.message = "saves file " + name + " " + read.reason;
  // A file that could not be read ends here too, its reason told the same way as an import's own
  // result.
  aids_.showSavesMessage(game::importMessage(outcome, aids_.languageSwitch().translation()));
}

}  // namespace app
