// reading/saves_buttons.h — what 設定's 書き出す and 読み込む do with the saves file: the game gives it,
// for it knows the store and the device (a file in the data folder, or the browser's download and
// upload).
#pragma once

#include <string>

namespace reading {

class SavesButtons {
 public:
  virtual ~SavesButtons() = default;
  // What the panel says afterwards: where the file went, what came in, or why not. Empty: the answer
  // comes later, through ReadingAids::showSavesMessage (the browser's file chooser).
  virtual std::u16string exportSaves() = 0;
  virtual std::u16string importSaves() = 0;
};

}  // namespace reading
