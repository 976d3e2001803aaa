/*
 * Builds the save and load panel once, then only rewrites and switches its objects as the player
 * moves about. Six slot buttons serve every page: a press brings a place from 0 to 5, slotAt turns
 * it into a slot number with the page showing, and SavedGames does the reading, writing and
 * deleting. A press that would overwrite or delete goes through ask, which keeps the question and
 * its slot until answer carries it out or drops it. Whether a question is up is not held in a flag
 * but read from the sheet's active state, so hiding the sheet is what ends the question.
 */
#include "reading/save_screen.h"

#include <string>

#include "platform/engine.h"
#include "platform/image.h"
#include "platform/line_breaking_text.h"
#include "platform/program_text.h"
#include "platform/utf.h"
#include "reading/panel_objects.h"
#include "reading/reading_button.h"
#include "reading/slot_words.h"

namespace reading {
namespace {

// Three slots a row, two rows.
constexpr float kSlotWidth = 500;
constexpr float kSlotHeight = 290;
constexpr std::array<float, 3> kColumns = {-520, 0, 520};
constexpr std::array<float, 2> kRows = {100, -210};
// The picture's box on a slot: 320×180 pictures shown at 240×135.
constexpr platform::Vec2 kPictureSize = {240, 135};

// Text that is not valid UTF-8 comes out empty, so a damaged save leaves a blank label.
std::u16string words(std::string_view utf8) {
  return platform::utf8ToUtf16(utf8).value_or(u"");
}

// The two slots of the game's own go by name; the others are padded to two digits, so 7 gives
// "No.07" and 12 gives "No.12".
std::u16string slotNumber(int slot) {
  if (slot == platform::kAutoSaveSlot) return platform::N_(u"オート");
  if (slot == platform::kQuickSaveSlot) return platform::N_(u"クイック");
  std::string number = std::to_string(slot);
  if (number.size() < 2) number = "0" + number;
  return u"No." + words(number);
}

platform::GameObject& addSlotLabel(platform::GameObject& slot, std::string name, platform::Vec2 position,
                                   float width, float size) {
  return addLabel(slot, std::move(name), position, {width, 0}, u"", size, false);
}

}  // namespace

// The raw pointers kept here point into the tree under panel_, which this object holds, so they
// are to be used only while panel_ is. Texts that depend on the page or the mode start empty and
// are filled by open and show.
SaveScreen::SaveScreen(platform::Engine& engine, SavedGames& games)
    : games_(games), panel_(makePanel(engine, std::string(kPanel))) {
  title_ = &addLabel(*panel_, "SaveTitle", {-620, 380}, {300, 0}, u"", 40, false);
  addButton(*panel_, "SaveClose", {620, 380}, {260, 80}, "Reading.CloseSaves", platform::N_(u"とじる"));
  // The pages: the game's own slots first, then the player's ten.
  auto& own = addButton(*panel_, "SavePage0", {-560, 280}, {300, 70}, "Reading.SavePage",
                        platform::N_(u"オート・クイック"));
  own.addComponent<ReadingButton>().line = 0;
  // Tabs stand 110 apart from -330: page 1 at -330, page 3 at -330 + 220 = -110.
  for (int page = 1; page <= kLastPage; ++page) {
    auto& tab = addButton(*panel_, "SavePage" + std::to_string(page),
                          {-330 + 110 * static_cast<float>(page - 1), 280}, {100, 70}, "Reading.SavePage",
                          words(std::to_string(page)));
    tab.addComponent<ReadingButton>().line = page;
  }
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    // Places run along the rows: i = 4 takes column 4 % 3 = 1 and row 4 / 3 = 1, which is {0,
    // -210}.
    const platform::Vec2 at = {kColumns[i % kColumns.size()], kRows[i / kColumns.size()]};
    Slot& slot = slots_[i];
    slot.button = &addButton(*panel_, "SaveSlot" + n, at, {kSlotWidth, kSlotHeight}, "Reading.SaveSlot", u"");
    // The button carries its place on the page, not a slot number, since the same button stands
    // for another slot on each page.
    slot.button->addComponent<ReadingButton>().line = static_cast<int>(i);
    platform::GameObject& b = *slot.button;
    slot.picture = &addGroup(b, "SaveSlotPicture" + n);
    slot.picture->rect.position = slot.picture->rect.authoredPosition = {-115, 50};
    slot.picture->rect.size = kPictureSize;
    slot.picture->addComponent<platform::Image>().picture = "ui/SavePicture";
    slot.number = &addSlotLabel(b, "SaveSlotNumber" + n, {130, 100}, 220, 24);
    slot.place = &addSlotLabel(b, "SaveSlotPlace" + n, {130, 62}, 220, 24);
    slot.date = &addSlotLabel(b, "SaveSlotDate" + n, {130, 24}, 220, 20);
    // Two lines of the page's words, broken where Japanese breaks.
    slot.words = &addLabel(b, "SaveSlotWords" + n, {0, -75}, {470, 60}, u"", 22, false);
    slot.words->addComponent<platform::LineBreakingText>();
    slot.notice = &addSlotLabel(b, "SaveSlotNotice" + n, {0, -128}, 470, 18);
    slot.remove = &addButton(b, "SaveSlotDelete" + n, {190, -22}, {100, 48}, "Reading.DeleteSlot",
                             platform::N_(u"削除"));
    slot.remove->addComponent<ReadingButton>().line = static_cast<int>(i);
  }
  message_ = &addLabel(*panel_, "SaveMessage", {0, -400}, {1400, 0}, u"", 28, true);
  // The question, over the slots: a sheet that keeps taps from them while it asks.
  confirm_ = &addGroup(*panel_, "SaveConfirm");
  auto& sheet = confirm_->addComponent<platform::Image>();
  sheet.picture = "ui/MenuPanel";
  sheet.tint = {0, 0, 0, 0.75f};
  sheet.blocksTaps = true;
  question_ = &addLabel(*confirm_, "SaveQuestion", {0, 100}, {1000, 100}, u"", 40, true);
  addButton(*confirm_, "SaveYes", {-220, -60}, {360, 90}, "Reading.AnswerYes", platform::N_(u"はい"));
  addButton(*confirm_, "SaveNo", {220, -60}, {360, 90}, "Reading.AnswerNo", platform::N_(u"いいえ"));
  // The sheet must start hidden: asking() reads its state, and pressSlot and pressDelete do
  // nothing while it is on.
  confirm_->setActive(false);
}

// The page last shown is kept, while a message or question left from the last time is cleared
// before the slots are written afresh.
void SaveScreen::open(Mode mode) {
  mode_ = mode;
  games_.showing();
  setText(*title_, mode == Mode::Save ? platform::N_(u"セーブ") : platform::N_(u"ロード"));
  setText(*message_, u"");
  confirm_->setActive(false);
  panel_->setActive(true);
  show();
}

// While a question is up this only answers no and the panel stays; a second call then closes it.
void SaveScreen::close() {
  if (asking()) {
    answer(false);
    return;
  }
  panel_->setActive(false);
}

void SaveScreen::showPage(int page) {
  if (page < 0 || page > kLastPage) return;
  page_ = page;
  show();
}

// Player slots count from 1 across the pages: page 2, place 3 gives (2 - 1) * 6 + 3 + 1 = 10. Page
// 0 has just two slots, so its places 2 to 5 give none.
std::optional<int> SaveScreen::slotAt(int place) const {
  if (place < 0 || place >= SavedGames::kSlotsPerPage) return std::nullopt;
  if (page_ == 0) {
    if (place == 0) return platform::kAutoSaveSlot;
    if (place == 1) return platform::kQuickSaveSlot;
    return std::nullopt;
  }
  return (page_ - 1) * SavedGames::kSlotsPerPage + place + 1;
}

void SaveScreen::show() {
  // One copy of the saves serves all six slots, and the iterators below stay valid because it
  // lives to the end of the function.
  const auto games = games_.games();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    const auto number = slotAt(static_cast<int>(i));
    slot.button->setActive(number.has_value());
    // A place without a slot is switched off already, so its old texts can stay until a page that
    // uses it writes them again.
    if (!number) continue;
    const auto it = games.find(*number);
    const bool held = it != games.end();
    setText(*slot.number, slotNumber(*number));
    const platform::Translation& translation = panel_->engine().translation();
    setText(*slot.place,
            held ? words(routeAndDay(it->second.values, &translation)) : platform::N_(u"— 空き —"));
    setText(*slot.date, held ? words(localDate(it->second.savedAt)) : u"");
    slot.words->getComponent<platform::LineBreakingText>()->setSource(held ? words(it->second.words) : u"");
    setText(*slot.notice, held ? words(games_.updateNotice(it->second)) : u"");
    const bool pictured = held && !it->second.picture.empty();
    slot.picture->setActive(pictured);
    auto* picture = slot.picture->getComponent<platform::Image>();
    if (pictured) {
      // The bytes are copied into a shared buffer, since the map they come from ends with this
      // function.
      picture->png = std::make_shared<const std::vector<std::uint8_t>>(it->second.picture);
      // Slot, time and byte count make up the name, so a slot saved again at a later second gets a
      // new one: slot 3 saved at 1000 with 2048 bytes is "saved/3/1000/2048".
      picture->pngName = "saved/" + std::to_string(*number) + "/" + std::to_string(it->second.savedAt) + "/" +
                         std::to_string(it->second.picture.size());
    } else {
      picture->png.reset();
    }
    // The game's own slots are filled by the game, and emptied by the player.
    slot.remove->setActive(held);
  }
}

void SaveScreen::pressSlot(int place) {
  const auto slot = slotAt(place);
  if (!slot || asking()) return;
  const auto saved = games_.game(*slot);
  if (mode_ == Mode::Load) {
    if (!saved) return;
    // An empty slot has been turned away above. A place that cannot be opened leaves the panel up
    // with a message, and restore has logged the reason.
    if (auto problem = games_.restore(*slot)) {
      setText(*message_, platform::N_(u"このセーブは開けません"));
      return;
    }
    panel_->setActive(false);
    return;
  }
  // The lowest slot slotAt gives the player is 1; what lies below belongs to the game and can be
  // loaded or deleted here, but not saved into.
  if (*slot < 1) {
    setText(*message_, platform::N_(u"このスロットにはセーブできません"));
    return;
  }
  if (saved)
    ask(Question::Overwrite, *slot);
  else
    saveInto(*slot);
}

void SaveScreen::pressDelete(int place) {
  const auto slot = slotAt(place);
  if (!slot || asking() || !games_.game(*slot)) return;
  ask(Question::Delete, *slot);
}

// The slot number is kept rather than the place, so the answer reaches the same slot even if
// another page is shown meanwhile.
void SaveScreen::ask(Question question, int slot) {
  pending_ = question;
  pendingSlot_ = slot;
  setText(*question_, question == Question::Overwrite ? platform::N_(u"上書きしますか？")
                                                      : platform::N_(u"削除しますか？"));
  confirm_->setActive(true);
}

void SaveScreen::answer(bool yes) {
  if (!asking()) return;
  // Hidden before the work is done, so the question has ended whichever way the answer goes.
  confirm_->setActive(false);
  if (!yes) return;
  if (pending_ == Question::Overwrite)
    saveInto(pendingSlot_);
  else if (games_.remove(pendingSlot_))
    setText(*message_, platform::N_(u"削除しました"));
  show();
}

void SaveScreen::saveInto(int slot) {
  setText(*message_,
          games_.save(slot) ? platform::N_(u"セーブしました") : platform::N_(u"セーブできませんでした"));
  show();
}

}  // namespace reading
