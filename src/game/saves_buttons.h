// game/saves_buttons.h — 設定's 書き出す and 読み込む on the desktop: the saves file under its fixed name
// in the data folder, the folder the progress store is in (SDL offers no folder picker).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/saves_transfer.h"
#include "platform/translation.h"
#include "reading/saves_buttons.h"

namespace game {

// What the panel says of an import, in the game's words, in the language of `translation`.
std::u16string importMessage(const ImportOutcome& outcome, const platform::Translation& translation);

class FolderSavesButtons final : public reading::SavesButtons {
 public:
  FolderSavesButtons(PlayerFiles player, std::filesystem::path file, const platform::Translation& translation)
      : player_(std::move(player)), file_(std::move(file)), translation_(translation) {}

  std::u16string exportSaves() override;
  std::u16string importSaves() override;

 private:
  PlayerFiles player_;
  std::filesystem::path file_;
  const platform::Translation& translation_;
};

}  // namespace game
