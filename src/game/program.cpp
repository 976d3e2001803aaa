#include "game/program.h"

#include "game/registration.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "platform/observed_store.h"
#include "platform/sqlite_store.h"

namespace game {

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
    ownReadingStore_ = std::make_unique<platform::MemoryStore>();
    readingStore_ = ownReadingStore_.get();
  }
  if (options.afterDurableWrite) {
    auto observed = std::make_unique<platform::ObservedStore>(std::move(store_), *readingStore_,
                                                              options.afterDurableWrite);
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
  reading_ = std::make_unique<reading::ReadingAids>(
      *engine_, reading::PreferencesFile(options.preferences, backend.log, options.afterDurableWrite),
      audio_.get(), backend.screen);
  voicing_ = std::make_unique<reading::SelfVoicing>(*engine_, backend.speech);
  voicing_->setPreferences(&reading_->preferences());
  reading_->setSelfVoicing(voicing_.get());
  reader_ = std::make_unique<reading::Reader>(*engine_, *readingStore_);
  reader_->setSpeaking([voicing = voicing_.get()] { return voicing->speaking(); });
  // Skip and auto-reading go at the pace the player has set, and are switched by the reading aids' keys.
  reader_->setPace(&reading_->preferences().pace);
  reading_->setModes(reader_.get());
  engine_->loadScene(options.startScene.value_or(settings().startupScene));
}

}  // namespace game
