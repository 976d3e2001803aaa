/*
 * Turns the results of saves_transfer into one line of text for the settings panel. Each button
 * runs the transfer at once and returns its success or its reason, in the translation's current
 * language.
 */
#include "game/saves_buttons.h"

#include "platform/program_text.h"
#include "platform/utf.h"

namespace game {
namespace {

// Text that is not valid UTF-8 becomes a single "?", so the line around it can still be shown.
std::u16string text(const std::string& utf8) {
  return platform::utf8ToUtf16(utf8).value_or(u"?");
}

}  // namespace

std::u16string importMessage(const ImportOutcome& outcome, const platform::Translation& translation) {
  using platform::N_;
  if (!outcome.done()) return translation.fill(N_(u"読み込めませんでした: %s"), {text(outcome.message)});
  const platform::MergeReport& r = outcome.report;
  auto count = [](int n) { return text(std::to_string(n)); };
  // Added and replaced saves are counted together: 2 added and 1 replaced read as 3.
  std::u16string line = translation.fill(N_(u"読み込みました: セーブ %s 件、既読 %s ページ"),
                                         {count(r.added + r.replaced), count(r.pagesAdded)});
  if (r.moved > 0) line += translation.fill(N_(u"（古いセーブ %s 件は空きスロットへ）"), {count(r.moved)});
  if (r.lost > 0)
    line += translation.fill(N_(u"（空きがなく古いセーブ %s 件は入りませんでした）"), {count(r.lost)});
  return line;
}

std::u16string FolderSavesButtons::exportSaves() {
  // The game:: prefix is needed, as the member of the same name hides the free function.
  if (auto failed = game::exportSaves(player_, file_))
    return translation_.fill(platform::N_(u"書き出せませんでした: %s"), {text(*failed)});
  return translation_.fill(platform::N_(u"書き出しました: %s"), {text(file_.string())});
}

std::u16string FolderSavesButtons::importSaves() {
  return importMessage(game::importSaves(player_, file_), translation_);
}

}  // namespace game
