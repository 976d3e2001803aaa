// reading/save_screen.h — the セーブ and ロード screens: a page of six slots at a time, ten pages of the
// player's slots and one of the game's own (the auto-save and the quick save), each slot with its
// picture, date, route and day and first words. Overwriting and deleting ask first.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/game_object.h"
#include "reading/saved_games.h"

namespace platform {
class Engine;
}

namespace reading {

class SaveScreen {
 public:
  static constexpr std::string_view kPanel = "SavePanel";
  enum class Mode { Save, Load };
  // Page 0 holds the game's own slots; pages 1 to SavedGames::kPages the player's.
  static constexpr int kLastPage = SavedGames::kPages;

  SaveScreen(platform::Engine& engine, SavedGames& games);

  bool isOpen() const { return panel_->activeSelf(); }
  Mode mode() const { return mode_; }
  int page() const { return page_; }
  void open(Mode mode);
  // Answers no to a question first.
  void close();
  void showPage(int page);
  // The slot at `place` (0 to 5) of the page showing: saved into (asking before it overwrites) or opened.
  void pressSlot(int place);
  void pressDelete(int place);
  void answer(bool yes);
  bool asking() const { return confirm_->activeSelf(); }
  // The slots of the page showing, written again (in the language in force).
  void show();

 private:
  enum class Question { Overwrite, Delete };
  std::optional<int> slotAt(int place) const;
  void ask(Question question, int slot);
  void saveInto(int slot);

  SavedGames& games_;
  std::shared_ptr<platform::GameObject> panel_;
  platform::GameObject* title_ = nullptr;
  platform::GameObject* message_ = nullptr;
  platform::GameObject* confirm_ = nullptr;
  platform::GameObject* question_ = nullptr;
  struct Slot {
    platform::GameObject* button = nullptr;
    platform::GameObject* picture = nullptr;
    platform::GameObject* number = nullptr;
    platform::GameObject* place = nullptr;  // route and day
    platform::GameObject* date = nullptr;
    platform::GameObject* words = nullptr;
    platform::GameObject* notice = nullptr;  // what became of the slot's place, where something did
    platform::GameObject* remove = nullptr;
  };
  std::array<Slot, SavedGames::kSlotsPerPage> slots_{};
  Mode mode_ = Mode::Load;
  int page_ = 1;
  Question pending_ = Question::Overwrite;
  int pendingSlot_ = 0;
};

}  // namespace reading
