#include "reading/reader.h"

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "effects/sound.h"
#include "effects/text_fader.h"
#include "platform/audio_source.h"
#include "platform/drawn_objects.h"
#include "platform/image.h"
#include "platform/input_routing.h"
#include "platform/log.h"
#include "platform/program_text.h"
#include "platform/stage.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "reading/panel_objects.h"
#include "scenario/main.h"
#include "scenario/page_turn.h"
#include "scenario/routes.h"
#include "scenario/row_fingerprint.h"
#include "scenario/scenario_book.h"
#include "state/process_state.h"
#include "state/scene_names.h"

namespace reading {
namespace {

// Pages marked read are written in batches: a crash loses at most these.
constexpr int kPagesPerKeep = 16;

// The typewriters of a story page: its text, and the centred white and black texts.
constexpr std::array<std::string_view, 3> kRevealed = {"MainTextObj", "CenterWTextObj", "CenterBTextObj"};

bool timed(const scenario::PageWaits& waits) {
  return waits.SceneF || waits.CGSF || waits.ICatchF || waits.ElseF;
}

// The tag, in the top right corner left of the menu button, over whatever the page shows there.
constexpr platform::Vec2 kTagPosition = {470, 400};
constexpr platform::Vec2 kTagSize = {180, 56};

std::shared_ptr<platform::GameObject> makeTag(platform::Engine& engine) {
  return makePlate(engine, std::string(Reader::kModeTag), kTagPosition, kTagSize, 0.8f, 28);
}

// No layout at all: every press reaches the page control.
const platform::DrawnObjects& nothingDrawn() {
  static const platform::DrawnObjects none;
  return none;
}

}  // namespace

Reader::Reader(platform::Engine& engine, platform::ReadingStore& store)
    : engine_(engine), store_(store), tag_(makeTag(engine)) {
  engine_.addFrameHooks(*this);
}

Reader::~Reader() {
  engine_.removeFrameHooks(*this);
}

void Reader::holdSkip(bool held) {
  skipHeld_ = held;
  showMode();
}

void Reader::toggleSkip() {
  skipToggled_ = !skipToggled_;
  showMode();
}

void Reader::toggleAuto() {
  auto_ = !auto_;
  showMode();
}

bool Reader::keep() {
  if (!changed_) return true;
  if (!store_.flush()) return false;
  changed_ = false;
  unkept_ = 0;
  return true;
}

void Reader::continueReading() {
  platform::Stage(engine_).switchOff(kContinueButton);
  continueOffered_ = true;
  auto place = placeToComeBackTo();
  if (!place) return;
  open(std::move(*place));
}

std::optional<std::string> Reader::openPlace(const platform::ResumeValues& values) {
  auto place = readResumePoint(values, *scenario::loadScenarioBook(engine_));
  if (auto* problem = std::get_if<std::string>(&place)) return *problem;
  open(std::get<ResumePlace>(std::move(place)));
  return std::nullopt;
}

void Reader::open(ResumePlace place) {
  state::ProcessState& state = state::of(engine_);
  restoreResumePoint(place, state);
  engine_.log().write("reading: back to route " + std::to_string(state.Main.RootInt) + ", row " +
                      std::to_string(state.Main.I) + (place.notice.empty() ? "" : ": " + place.notice));
  bringBackMusic(std::move(place.music));
  scenario::GoMain(engine_);
}

std::optional<ResumePlace> Reader::placeToComeBackTo() {
  auto values = store_.resumePoint();
  if (!values) return std::nullopt;
  auto place = readResumePoint(*values, *scenario::loadScenarioBook(engine_));
  if (auto* problem = std::get_if<std::string>(&place)) {
    engine_.log().write("reading: the place to come back to is forgotten: " + *problem);
    store_.clearResumePoint();
    changed_ = true;
    keep();
    return std::nullopt;
  }
  return std::get<ResumePlace>(std::move(place));
}

// Offered once the store has a place the book still has; a store that could not be read when the
// title came up is asked again on its later frames.
void Reader::offerContinue() {
  if (!placeToComeBackTo()) return;
  platform::Stage(engine_).switchOn(kContinueButton);
  continueOffered_ = true;
}

void Reader::bringBackMusic(std::optional<LiveMusic> music) {
  effects::Sound* live = effects::Sound::Instance(engine_);
  // The title's own music, which the page had carried over, is playing still: it plays on.
  if (music && live != nullptr && live->gameObject().name() == music->object) {
    if (auto* source = live->gameObject().getComponentInChildren<platform::AudioSource>())
      source->volume = music->volume;
    return;
  }
  effects::Sound::DeleteInstance(engine_);
  if (!music) return;
  // The title's other music is on the title's stage, not the page's: started here, it carries over.
  platform::GameObject* here = platform::Stage(engine_).object(music->object);
  if (here != nullptr && here->getComponent<effects::Sound>() != nullptr) {
    here->setActive(true);
    if (auto* source = here->getComponentInChildren<platform::AudioSource>()) source->volume = music->volume;
    return;
  }
  musicToRestore_ = std::move(music);
}

void Reader::beforeFrame() {
  if (!continueOffered_ && !dayOpen_ && !engine_.loadPending() && engine_.sceneName() == state::kTitleScene)
    offerContinue();
  act();
  notePendingLoad();
  showMode();
}

void Reader::sceneLoaded() {
  const std::string& scene = engine_.sceneName();
  platform::Stage stage(engine_);
  if (scenario::isRouteScene(scene)) {
    pageFresh_ = true;
    pageShownAt_ = engine_.elapsed();
    autoSince_.reset();
    if (musicToRestore_) {
      // Live before the page's own steps run, as it was when the page was first entered.
      if (platform::GameObject* music = stage.object(musicToRestore_->object)) {
        music->setActive(true);
        if (auto* source = music->getComponent<platform::AudioSource>())
          source->volume = musicToRestore_->volume;
      } else {
        engine_.log().write("reading: the page has no music object " + musicToRestore_->object +
                            "; it comes back without music");
      }
      musicToRestore_.reset();
    }
    return;
  }
  pageFresh_ = false;
  entered_.reset();
  if (scene != state::kTitleScene) return;
  // Back on the title from a day: the day is over, finished or left.
  if (dayOpen_) {
    dayOpen_ = false;
    store_.clearResumePoint();
    changed_ = true;
  }
  keep();
  continueOffered_ = false;
  offerContinue();
}

void Reader::afterStart() {
  if (!pageFresh_) return;
  pageFresh_ = false;
  enterPage();
}

scenario::Main* Reader::storyPage() const {
  if (!scenario::isRouteScene(engine_.sceneName())) return nullptr;
  platform::GameObject* root = platform::Stage(engine_).object("Main");
  return root != nullptr ? root->getComponent<scenario::Main>() : nullptr;
}

void Reader::enterPage() {
  // A page that moved on during its own start (a row command's jump) was never really shown.
  if (engine_.loadPending() || storyPage() == nullptr) return;
  const state::MainStatics& main = state::of(engine_).Main;
  const std::uint64_t mark = main.Es ? scenario::pageMark(*main.Es, main.RootInt, main.I) : 0;
  const platform::PageRef page{main.RootInt, main.I, mark};
  pageRead_ = store_.isRead(page);
  if (!pageRead_) {
    store_.markRead(page);
    changed_ = true;
    if (++unkept_ >= kPagesPerKeep) keep();
  }
}

void Reader::act() {
  const bool skip = skipping();
  if (!skip && !auto_) return;
  if (engine_.loadPending()) return;
  scenario::Main* page = storyPage();
  if (page == nullptr || timed(page->waits())) return stop();
  const double age = engine_.elapsed() - pageShownAt_;
  if (skip && (pageRead_ || pace().skipUnread)) {
    revealWhole();
    if (age + 1e-9 >= pace().skipPageSeconds && !turnPage()) stop();
    return;
  }
  // Skip goes no further than what was read before; auto-reading reads on.
  skipToggled_ = false;
  if (!auto_) return;
  if (revealRunning() || voicePlaying() || (speaking_ && speaking_())) {
    autoSince_.reset();
    return;
  }
  if (!autoSince_) autoSince_ = engine_.elapsed();
  if (engine_.elapsed() - *autoSince_ + 1e-9 >= autoDelay() && !turnPage()) stop();
}

// Held Ctrl stays held: it skips again from the next page it may skip.
void Reader::stop() {
  skipToggled_ = false;
  auto_ = false;
  showMode();
}

bool Reader::turnPage() {
  platform::InputRouting routing(engine_, stage_ ? stage_() : nothingDrawn(), engine_.log());
  return routing.pressPageControl() == platform::InputRouting::KeyResult::Pressed;
}

void Reader::notePendingLoad() {
  const auto& pending = engine_.pendingScene();
  if (!pending || !scenario::isRouteScene(*pending)) return;
  // The page loads the book anyway (the title has not): loaded now, the point knows its row's
  // fingerprint.
  entered_ = captureResumePoint(engine_, scenario::loadScenarioBook(engine_).get());
  store_.setResumePoint(*entered_);
  dayOpen_ = true;
  changed_ = true;
}

bool Reader::revealRunning() const {
  platform::Stage stage(engine_);
  for (std::string_view name : kRevealed) {
    auto* typewriter = stage.component<effects::Typewriter>(name);
    if (typewriter != nullptr && typewriter->isActiveAndEnabled()) return true;
  }
  return false;
}

void Reader::revealWhole() const {
  platform::Stage stage(engine_);
  for (std::string_view name : kRevealed) {
    auto* typewriter = stage.component<effects::Typewriter>(name);
    if (typewriter != nullptr && typewriter->isActiveAndEnabled()) typewriter->setEnabled(false);
  }
}

bool Reader::voicePlaying() const {
  for (const platform::AudioSource* source : engine_.playingSounds())
    if (source->kind == platform::SoundKind::Voice) return true;
  return false;
}

double Reader::autoDelay() const {
  const state::MainStatics& main = state::of(engine_).Main;
  if (!scenario::rowExists(main)) return pace().autoDelaySeconds;
  const auto& text = scenario::currentRow(main).MainText;
  const auto letters = platform::utf8ToUtf16(text).value_or(u"").size();
  return pace().autoDelaySeconds + pace().autoDelayPerLetterSeconds * static_cast<double>(letters);
}

// Shown on a story page only: a Ctrl held on the title skips nothing there.
void Reader::showMode() {
  const bool on = (skipping() || auto_) && storyPage() != nullptr;
  if (on) {
    auto* label = tag_->getComponent<platform::TextLabel>();
    label->text = skipping() ? platform::N_(u"スキップ") : platform::N_(u"オート");
  }
  if (tag_->activeSelf() != on) tag_->setActive(on);
}

}  // namespace reading
