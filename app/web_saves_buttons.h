// app/web_saves_buttons.h — 設定's 書き出す and 読み込む in the browser: the saves file downloaded, and
// one the player chooses uploaded and imported.
#pragma once

#include <string>

#include "game/saves_transfer.h"
#include "reading/reading_aids.h"
#include "reading/saves_buttons.h"

namespace app {

class WebSavesButtons final : public reading::SavesButtons {
 public:
  WebSavesButtons(game::PlayerFiles player, reading::ReadingAids& aids)
      : player_(std::move(player)), aids_(aids) {}

  std::u16string exportSaves() override;
  // The answer comes once the player has chosen a file, through uploaded().
  std::u16string importSaves() override;
  // The page has written the file chosen, of that name, where importSaves() asked.
  void uploaded(const std::string& name);

 private:
  game::PlayerFiles player_;
  reading::ReadingAids& aids_;
};

}  // namespace app
