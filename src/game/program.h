// game/program.h — one run of the game: content, registries, progress store and engine, put together
// the same way for the window, the scripted runner and the tests.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/handler_registry.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/reading_store.h"
#include "platform/resources.h"
#include "platform/scaled_audio.h"
#include "platform/scene_library.h"
#include "reading/reader.h"
#include "reading/reading_aids.h"
#include "reading/saved_games.h"
#include "reading/saves_buttons.h"
#include "reading/self_voicing.h"
#include "scenario/story_language.h"
#include "state/process_state.h"
#include "state/settings.h"

namespace game {

struct ProgramOptions {
  std::filesystem::path contentDir;
  std::optional<std::filesystem::path> book;   // replaces the resource "book1"
  std::optional<std::filesystem::path> store;  // SQLite progress file; none: kept in memory only
  std::optional<std::string> startScene;       // default: the start-up scene of settings.json
  // Told once when progress cannot be saved, for whoever runs the program to see at once; none: the
  // log alone says it.
  platform::Log* storeNotices = nullptr;
  // Runs after every save that reached the store's file (the browser copies the file to its storage).
  std::function<void()> afterDurableWrite;
  // The player's preferences file; none: the defaults, kept for the run only.
  std::optional<std::filesystem::path> preferences;
  // The system asks for reduced motion (the browser's prefers-reduced-motion): the game offers it, once.
  bool offerReducedMotion = false;
  // The language of this run, over the preference, which it does not change; none: the preference's.
  std::optional<platform::Language> language;
  // The browser's language is not Japanese: the game offers English, once.
  bool offerEnglish = false;
  // The time a game is saved at, in seconds since 1970 (UTC); none: the system's clock.
  std::function<std::int64_t()> clock;
};

struct Backend {
  platform::Log& log;
  platform::DeviceServices& device;
  platform::AudioOutput& audio;
  platform::FontMetrics& fonts;
  platform::Renderer* renderer = nullptr;
  platform::ScreenMode* screen = nullptr;       // a window that can fill the screen
  platform::FramePictures* pictures = nullptr;  // the stage as a small picture, for save slots
  platform::SpeechService* speech = nullptr;    // none: no reading aloud
};

class Program {
 public:
  // Throws platform::ContentError when settings.json cannot be used, platform::StoreRefused when the
  // store file must not be used.
  Program(const ProgramOptions& options, Backend backend);

  platform::Engine& engine() { return *engine_; }
  state::ProcessState& state() { return state::of(*engine_); }
  platform::KeyValueStore& store() { return *store_; }
  platform::ReadingStore& readingStore() { return *readingStore_; }
  reading::Reader& reader() { return *reader_; }
  const state::Settings& settings() { return state::settings(*engine_); }
  const platform::ComponentRegistry& components() const { return components_; }
  platform::HandlerRegistry& handlers() { return handlers_; }
  reading::ReadingAids& reading() { return *reading_; }
  reading::SavedGames& savedGames() { return *saves_; }
  reading::SelfVoicing& selfVoicing() { return *voicing_; }
  // The switch of the language the story is shown in.
  scenario::StoryLanguage& storyLanguage() { return *language_; }

  // Writes what the game keeps and has not written yet (the pages read and the place to come back to,
  // what a failed save of the progress or the preferences left), as the objects would when they go;
  // after it the process may end without them going. False: the pages read or the place could not be
  // written.
  bool keepAll();

  // The handlers of a test or tool may join the game's own.
  template <class Fn>
  void addHandlers(Fn&& add) {
    add(handlers_);
  }

 private:
  platform::ComponentRegistry components_;
  platform::HandlerRegistry handlers_;
  std::unique_ptr<platform::KeyValueStore> store_;
  std::unique_ptr<platform::ReadingStore> ownReadingStore_;  // when the store keeps no reading tables
  platform::ReadingStore* readingStore_ = nullptr;
  std::unique_ptr<platform::Resources> resources_;
  std::unique_ptr<platform::SceneLibrary> scenes_;
  std::unique_ptr<platform::ScaledAudio> audio_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<scenario::StoryLanguage> language_;
  std::unique_ptr<reading::ReadingAids> reading_;        // gone before the engine its panels live in
  std::unique_ptr<reading::SavesButtons> savesButtons_;  // 設定's, in the data folder
  std::unique_ptr<reading::SelfVoicing> voicing_;        // before the reader: it reads the page first
  std::unique_ptr<reading::Reader> reader_;              // it presses the page and reads the pace
  std::unique_ptr<reading::SavedGames> saves_;           // gone first: it opens pages through the reader
};

std::unique_ptr<platform::KeyValueStore> openStore(const std::optional<std::filesystem::path>& file,
                                                   platform::Log& log, platform::Log* notices = nullptr);

}  // namespace game
