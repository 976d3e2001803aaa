/*
 * Puts one run of the game together in the constructor: the registries are filled first, then come
 * the stores, the content, the engine and the reading objects that work on it, and the first scene
 * is requested last. Later objects are handed references or raw pointers to earlier ones, so a
 * step cannot move above what it uses. The members are declared in the same order and C++ destroys
 * them in reverse, so an object goes before those it was built on.
 */
#include "game/program.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

#include "game/registration.h"
#include "game/saves_buttons.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "platform/observed_store.h"
#include "platform/sqlite_store.h"

namespace game {
namespace {

// SOURCE_DATE_EPOCH, where it is set, dates every save: screenshots and scripted runs come out the same
// each time.
reading::SavedGames::Clock savedGamesClock(reading::SavedGames::Clock given, platform::Log& log) {
  // A clock handed in by the caller wins over the environment variable.
  if (given) return given;
  if (const char* fixed = std::getenv("SOURCE_DATE_EPOCH")) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would spoil
    // a good number.
    errno = 0;
    const long long seconds = std::strtoll(fixed, &end, 10);
    // The whole text must be the number: "1700000000" passes, while "12x" stops at the x. An empty
    // text also ends at its terminator, hence the test of the first character.
    if (*fixed != '\0' && *end == '\0' && errno == 0) return [seconds] { return std::int64_t{seconds}; };
    log.write(std::string("saves: SOURCE_DATE_EPOCH \"") + fixed +
              "\" is no number of seconds; saves take the clock's time");
  }
  return [] {
    return std::int64_t{
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count()};
  };
}

}  // namespace

std::unique_ptr<platform::KeyValueStore> openStore(const std::optional<std::filesystem::path>& file,
                                                   platform::Log& log, platform::Log* notices) {
  if (file) return platform::SqliteStore::open(*file, log, notices);
  return std::make_unique<platform::MemoryStore>();
}

Program::Program(const ProgramOptions& options, Backend backend) {
  registerComponents(components_);
  registerHandlers(handlers_);
  store_ = openStore(options.store, backend.log, options.storeNotices);
  // The reading tables live in the same file as the progress, behind the same store.
  readingStore_ = dynamic_cast<platform::ReadingStore*>(store_.get());
  if (readingStore_ == nullptr) {
    // Reading tables kept here last for this run only.
    ownReadingStore_ = std::make_unique<platform::MemoryStore>();
    readingStore_ = ownReadingStore_.get();
  }
  if (options.afterDurableWrite) {
    auto observed = std::make_unique<platform::ObservedStore>(std::move(store_), *readingStore_,
                                                              options.afterDurableWrite);
    // Taken before the move below empties `observed`. Both pointers must change together, or
    // writes to one of the two stores would go past the observer.
    readingStore_ = observed.get();
    store_ = std::move(observed);
  }
  resources_ = std::make_unique<platform::Resources>(options.contentDir);
  if (options.book) resources_->replace("book1", *options.book);
  scenes_ = std::make_unique<platform::SceneLibrary>(options.contentDir, components_, handlers_);
  // The player's volumes stand between the game's sounds and the backend.
  audio_ = std::make_unique<platform::ScaledAudio>(backend.audio);
  platform::EngineServices services{backend.log,   backend.device, *audio_,
                                    backend.fonts, *store_,        backend.renderer};
  engine_ = std::make_unique<platform::Engine>(services, *scenes_, *resources_,
                                               std::make_unique<state::ProcessState>(), handlers_);
  language_ = std::make_unique<scenario::StoryLanguage>(*engine_);
  reading_ = std::make_unique<reading::ReadingAids>(
      *engine_, reading::PreferencesFile(options.preferences, backend.log, options.afterDurableWrite),
      audio_.get(), backend.screen);
  // The callback looks up reading_ only when it is called, so preferences taken by an import reach
  // the running game at once.
  PlayerFiles player{*store_, *readingStore_, options.preferences,
                     [this](const reading::Preferences& taken) { reading_->setPreferences(taken); }};
  savesButtons_ = std::make_unique<FolderSavesButtons>(std::move(player), savesFileBeside(options.store),
                                                       engine_->translation());
  reading_->setSavesButtons(savesButtons_.get());
  voicing_ = std::make_unique<reading::SelfVoicing>(*engine_, backend.speech);
  voicing_->setPreferences(&reading_->preferences());
  reading_->setSelfVoicing(voicing_.get());
  reader_ = std::make_unique<reading::Reader>(*engine_, *readingStore_);
  // The raw pointer stays good because voicing_ is declared before reader_ and so outlives it.
  reader_->setSpeaking([voicing = voicing_.get()] { return voicing->speaking(); });
  // Skip and auto-reading go at the pace the player has set, and are switched by the reading aids' keys.
  reader_->setPace(&reading_->preferences().pace);
  reading_->setModes(reader_.get());
  saves_ = std::make_unique<reading::SavedGames>(*engine_, *readingStore_, *reader_,
                                                 savedGamesClock(options.clock, backend.log));
  saves_->setPictures(backend.pictures);
  reading_->setSavedGames(saves_.get());
  // The story's translation follows the switch of the program's texts, and starts in the language the
  // preferences already put in force.
  reading_->languageSwitch().listen(
      [story = language_.get()](platform::Language language) { story->setLanguage(language); });
  language_->setLanguage(reading_->languageSwitch().language());
  // Comes after the listener is in place, so that a switch made here is passed on to the story
  // too.
  if (options.language) reading_->useLanguage(*options.language);
  if (options.offerReducedMotion) reading_->offerReducedMotion();
  if (options.offerEnglish) reading_->offerEnglish();
  // settings() reads through the engine, so the default can be asked for only now.
  engine_->loadScene(options.startScene.value_or(settings().startupScene));
}

// The reader's result is held back until the other two writes have been tried; a false from it
// skips neither.
bool Program::keepAll() {
  const bool kept = reader_->keep();
  reading_->writePendingPreferences();
  store_->retryFailedSave();
  return kept;
}

}  // namespace game
