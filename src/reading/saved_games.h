// reading/saved_games.h — the player's saved games: a save keeps the page showing as it was entered
// (exactly what つづきから keeps), with the page's first words, a small picture and the time; a load opens
// it as つづきから does. The game saves by itself into the auto slot at the start of each day and on
// entering each page with a choice. Nothing of this writes the progress keys.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/reading_store.h"

namespace platform {
class FramePictures;
}

namespace reading {

class Reader;

class SavedGames final : public platform::FrameHooks {
 public:
  // The player's slots: ten pages of six.
  static constexpr int kSlotsPerPage = 6;
  static constexpr int kPages = platform::kPlayerSaveSlots / kSlotsPerPage;
  static constexpr int kLastSlot = platform::kPlayerSaveSlots;
  static_assert(kPages * kSlotsPerPage == kLastSlot);
  // A slot picture's largest size, in pixels.
  static constexpr int kPictureWidth = 320;
  static constexpr int kPictureHeight = 180;

  using Clock = std::function<std::int64_t()>;  // seconds since 1970, UTC

  SavedGames(platform::Engine& engine, platform::ReadingStore& store, Reader& reader, Clock clock);
  ~SavedGames() override;
  SavedGames(const SavedGames&) = delete;
  SavedGames& operator=(const SavedGames&) = delete;

  // Where pictures come from; none: slots without pictures.
  void setPictures(platform::FramePictures* pictures) { pictures_ = pictures; }

  static bool isSlot(int slot) { return slot >= platform::kQuickSaveSlot && slot <= kLastSlot; }
  // A save is made on a story page only, where the page offers its menu: not on a choice (the game has
  // saved it as it was entered), nor while the page is being left.
  bool saveOffered() const;
  std::map<int, platform::SavedGame> games() const { return store_.savedGames(); }
  std::optional<platform::SavedGame> game(int slot) const;
  // What became of a save's page since it was made, where the book was edited so that it opens
  // elsewhere (「物語が更新されました」…); empty when it opens on its own page.
  std::string updateNotice(const platform::SavedGame& game) const;

  // Whether the player has had to do with saves in this run, or found some from before: a run that never
  // did shows nothing of the game's own auto-saves where its state is printed.
  bool shown() const { return shown_; }
  void showing() { shown_ = true; }

  // False where no save is offered or the store refused it; the slot is then as it was.
  bool save(int slot);
  // Opens the slot's page; the reason where it cannot (an empty slot, a place the book no longer has).
  std::optional<std::string> restore(int slot);
  bool remove(int slot);

  void beforeFrame() override;
  void sceneLoaded() override;
  void afterStart() override;

 private:
  bool write(int slot, platform::SavedGame game);
  platform::SavedGame ofThisPage() const;
  std::string pageWords() const;

  platform::Engine& engine_;
  platform::ReadingStore& store_;
  Reader& reader_;
  Clock clock_;
  platform::FramePictures* pictures_ = nullptr;
  bool shown_ = false;
  bool dayStarting_ = false;                        // the title was left and no story page shown since
  bool pageFresh_ = false;                          // a route scene was loaded and has not been looked at yet
  std::optional<platform::SavedGame> autoSaveDue_;  // saved once its page's first frame is drawn
  bool restoring_ = false;                          // the next page is a save opened: no day starts there
};

}  // namespace reading
