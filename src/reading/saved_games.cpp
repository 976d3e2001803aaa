/*
 * Keeps the saved games: takes down the page showing, writes it to the store with time and
 * picture, and hands a stored page back to the reader. Saves by hand go straight through save,
 * while automatic ones are spread over the frame hooks: sceneLoaded marks a new story page,
 * afterStart decides whether it deserves a save and takes its values, and beforeFrame writes them
 * once the page has been drawn. The flags dayStarting_ and restoring_ carry what happened before a
 * page across scene loads until a page has really been shown.
 */
#include "reading/saved_games.h"

#include <array>
#include <utility>

#include "platform/button.h"
#include "platform/frame_pictures.h"
#include "platform/line_breaking_text.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "reading/reader.h"
#include "reading/resume_point.h"
#include "reading/slot_words.h"
#include "reading/story_controls.h"
#include "scenario/routes.h"
#include "scenario/scenario_book.h"
#include "state/process_state.h"
#include "state/scene_names.h"

namespace reading {
namespace {

// As many letters as a slot shows on its two lines.
constexpr std::size_t kSlotLetters = 28;

// Far beyond the canvas in every window shape.
constexpr platform::Vec2 kOutOfView = {0, 10000};

// What lies over the page while the player saves: the menu and the save screen, left out of the picture.
constexpr std::array<std::string_view, 2> kOverPage = {kMenuPanel, "SavePanel"};

// Goes depth first and stops at the first match. An inactive object ends the search of its whole
// branch, so a button under a hidden parent does not count.
template <class Fn>
bool anyActive(const platform::GameObject& object, Fn&& matches) {
  if (!object.activeInHierarchy()) return false;
  if (matches(object)) return true;
  for (const auto& child : object.children())
    if (anyActive(*child, matches)) return true;
  return false;
}

bool choiceShown(const platform::Engine& engine) {
  if (engine.scene() == nullptr) return false;
  for (const auto& root : engine.scene()->roots())
    if (anyActive(*root, [](const platform::GameObject& o) {
          auto* button = o.getComponent<platform::Button>();
          if (button == nullptr) return false;
          for (std::string_view handler : kChoiceHandlers)
            if (button->handler == handler) return true;
          return false;
        }))
      return true;
  return false;
}

}  // namespace

// Saves found in the store count as shown from the start. The engine is given a reference to this
// object, which the destructor takes back, so the engine must outlive it.
SavedGames::SavedGames(platform::Engine& engine, platform::ReadingStore& store, Reader& reader, Clock clock)
    : engine_(engine), store_(store), reader_(reader), clock_(std::move(clock)) {
  shown_ = !store_.savedGames().empty();
  engine_.addFrameHooks(*this);
}

SavedGames::~SavedGames() {
  engine_.removeFrameHooks(*this);
}

// The check of pageEntry also protects save, which goes on to ofThisPage, where the entry is read
// without another look.
bool SavedGames::saveOffered() const {
  if (engine_.loadPending() || !scenario::isRouteScene(engine_.sceneName()) || !reader_.pageEntry())
    return false;
  platform::GameObject* menu = platform::Stage(engine_).object(kMenuButton);
  return menu != nullptr && menu->activeInHierarchy() && !choiceShown(engine_);
}

std::optional<platform::SavedGame> SavedGames::game(int slot) const {
  auto games = store_.savedGames();
  auto it = games.find(slot);
  if (it == games.end()) return std::nullopt;
  // The map is this function's own copy, so the save can be moved out of it, sparing a second copy
  // of the picture.
  return std::move(it->second);
}

std::string SavedGames::updateNotice(const platform::SavedGame& game) const {
  const auto found = relocateResumeRow(game.values, *scenario::loadScenarioBook(engine_));
  return found ? found->notice : std::string();
}

bool SavedGames::save(int slot) {
  if (!isSlot(slot) || !saveOffered()) return false;
  shown_ = true;
  return write(slot, ofThisPage());
}

// Call only when the reader has a page entry: save makes sure through saveOffered, afterStart by
// its own check. Time and picture are left for write to fill in.
platform::SavedGame SavedGames::ofThisPage() const {
  platform::SavedGame game;
  game.values = *reader_.pageEntry();
  game.words = pageWords();
  return game;
}

// Asks nothing about whether a save is offered, which lets the automatic save of a page with a
// choice through. Without a source of pictures the save is written with none.
bool SavedGames::write(int slot, platform::SavedGame game) {
  game.savedAt = clock_();
  if (pictures_ != nullptr) {
    // The page alone, as the player read it: what lies over it is moved aside for the picture.
    platform::Stage stage(engine_);
    std::vector<std::pair<platform::GameObject*, platform::Vec2>> moved;
    for (std::string_view name : kOverPage)
      if (platform::GameObject* o = stage.object(name) != nullptr ? stage.object(name) : engine_.find(name)) {
        moved.emplace_back(o, o->rect.position);
        // Moved rather than switched off, so that the active state, from which SaveScreen::isOpen
        // answers, does not change for the picture.
        o->rect.position = {o->rect.position.x + kOutOfView.x, o->rect.position.y + kOutOfView.y};
      }
    game.picture = pictures_->stagePicture(engine_, kPictureWidth, kPictureHeight);
    // Put back before the store is tried, so a refused write cannot leave the menu out of view.
    for (const auto& [object, position] : moved) object->rect.position = position;
  }
  if (!store_.writeSavedGame(slot, game)) {
    engine_.log().write("saves: slot " + std::to_string(slot) + " could not be written; it is as it was");
    return false;
  }
  return true;
}

// An empty result means success; otherwise it holds the reason.
std::optional<std::string> SavedGames::restore(int slot) {
  shown_ = true;
  auto saved = game(slot);
  if (!saved) return "slot " + std::to_string(slot) + " is empty";
  auto problem = reader_.openPlace(saved->values);
  if (problem) {
    engine_.log().write("saves: slot " + std::to_string(slot) + " cannot be opened: " + *problem);
    return problem;
  }
  // Set only once the reader has accepted the place, so a failed load does not cost the next page
  // its day-start save.
  restoring_ = true;
  return std::nullopt;
}

bool SavedGames::remove(int slot) {
  shown_ = true;
  return isSlot(slot) && store_.deleteSavedGame(slot);
}

// The first text in the order of kShownTexts that is not empty wins; with none on the stage, the
// words come from the current row of the book, if there is one.
std::string SavedGames::pageWords() const {
  platform::Stage stage(engine_);
  for (std::string_view name : kShownTexts) {
    platform::GameObject* o = stage.object(name);
    if (o == nullptr) continue;
    std::u16string text;
    if (auto* breaking = o->getComponent<platform::LineBreakingText>())
      text = breaking->source();
    else if (auto* label = o->getComponent<platform::TextLabel>())
      text = label->text;
    if (!text.empty()) return firstWords(text, kSlotLetters);
  }
  const state::MainStatics& main = state::of(engine_).Main;
  if (!scenario::rowExists(main)) return {};
  return firstWords(platform::utf8ToUtf16(scenario::currentRow(main).MainText).value_or(u""), kSlotLetters);
}

// The page's first frame is drawn by now, for the picture.
void SavedGames::beforeFrame() {
  if (!autoSaveDue_) return;
  // Taken out before writing, so a save the store refuses is not tried again on every frame.
  platform::SavedGame game = std::move(*autoSaveDue_);
  autoSaveDue_.reset();
  write(platform::kAutoSaveSlot, std::move(game));
}

void SavedGames::sceneLoaded() {
  pageFresh_ = scenario::isRouteScene(engine_.sceneName());
  // Stays set through any scenes between the title and the first story page shown.
  if (engine_.sceneName() == state::kTitleScene) dayStarting_ = true;
}

void SavedGames::afterStart() {
  if (!pageFresh_) return;
  pageFresh_ = false;
  // A page that moved on during its own start (a row command's jump) was never really shown.
  if (engine_.loadPending() || !reader_.pageEntry()) return;
  // The return above leaves both flags set for the page jumped to. Coming from the title, the
  // first page is saved as a day's start and the next only if it has a choice; a page opened from
  // a save is no day's start, yet is still saved if it has a choice.
  const bool dayStart = dayStarting_ && !restoring_;
  dayStarting_ = false;
  restoring_ = false;
  if (dayStart || choiceShown(engine_)) autoSaveDue_ = ofThisPage();
}

}  // namespace reading
