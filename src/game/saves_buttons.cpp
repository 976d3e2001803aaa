#include "game/saves_buttons.h"

#include "platform/program_text.h"
#include "platform/utf.h"

namespace game {
namespace {

std::u16string text(const std::string& utf8) {
  return platform::utf8ToUtf16(utf8).value_or(u"?");
}

}  // namespace

std::u16string importMessage(const ImportOutcome& outcome) {
  if (!outcome.done()) return platform::N_(u"読み込めませんでした: ") + text(outcome.message);
  const platform::MergeReport& r = outcome.report;
  std::string line = "読み込みました: セーブ " + std::to_string(r.added + r.replaced) + " 件、既読 " +
                     std::to_string(r.pagesAdded) + " ページ";
  if (r.moved > 0) line += "（古いセーブ " + std::to_string(r.moved) + " 件は空きスロットへ）";
  if (r.lost > 0) line += "（空きがなく古いセーブ " + std::to_string(r.lost) + " 件は入りませんでした）";
  return text(line);
}

std::u16string FolderSavesButtons::exportSaves() {
  if (auto failed = game::exportSaves(player_, file_))
    return platform::N_(u"書き出せませんでした: ") + text(*failed);
  return platform::N_(u"書き出しました: ") + text(file_.string());
}

std::u16string FolderSavesButtons::importSaves() {
  return importMessage(game::importSaves(player_, file_));
}

}  // namespace game
