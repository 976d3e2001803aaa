// reading/reader.h — skip, auto-reading, the pages read, and the place a day was left on, offered again
// as つづきから on the title.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/reading_store.h"
#include "reading/reading_modes.h"
#include "reading/reading_pace.h"
#include "reading/resume_point.h"

namespace platform {
class DrawnObjects;
class GameObject;
}  // namespace platform
namespace scenario {
class Main;
}

namespace reading {

// Acts between frames as the player's own presses would, through the same page control: skip shows
// each page whole and turns it after a short pace, auto-reading once the reveal, the voice line and
// the reading aloud are over and the delay for the page's text has passed. Both stop where the story wants
// the player: a choice or any panel over the page, a timed page, a movie or any screen but a story page; skip
// also at the first page not read before, unless the pace says to skip everything. A small tag in a corner of
// the page shows while either is on. Nothing of this writes the progress keys.
class Reader final : public platform::FrameHooks, public ReadingModes {
 public:
  // The title's つづきから button, and the tag.
  static constexpr std::string_view kContinueButton = "Tsuzuki";
  static constexpr std::string_view kModeTag = "ReadingModeTag";

  Reader(platform::Engine& engine, platform::ReadingStore& store);
  ~Reader() override;
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The player's pace, as the preferences hold it; none: the defaults. It must outlive the reader or
  // be replaced.
  void setPace(const ReadingPace* pace) { pace_ = pace; }
  const ReadingPace& pace() const { return pace_ != nullptr ? *pace_ : kDefaultPace; }
  // Where the stage lies as the player sees it, for the presses; without it presses go to the page
  // control as if nothing lay over it.
  void setStage(std::function<const platform::DrawnObjects&()> stage) { stage_ = std::move(stage); }
  // Whether the page is still being read aloud: auto-reading waits for it as for a voice line.
  void setSpeaking(std::function<bool()> speaking) { speaking_ = std::move(speaking); }

  void holdSkip(bool held) override;
  void toggleSkip() override;
  void toggleAuto() override;
  bool skipping() const override { return skipHeld_ || skipToggled_; }
  bool autoReading() const override { return auto_; }
  void keepReadingPosition() override { keep(); }
  void continueReading() override;
  // The music live on the next story page before its own steps run, as つづきから brings it back: for a
  // page opened directly with the music a reader would have there.
  void enterNextPageWith(LiveMusic music) { musicToRestore_ = std::move(music); }
  // The values the page showing was entered with, as a resume point keeps them; none off the story.
  const std::optional<platform::ResumeValues>& pageEntry() const { return entered_; }
  // Opens the page `values` name as つづきから does, or says why they name none of the book.
  std::optional<std::string> openPlace(const platform::ResumeValues& values);

  // Makes the pages read and the place to come back to durable: at quit, and from the signal path.
  bool keep();

  void beforeFrame() override;
  void sceneLoaded() override;
  void afterStart() override;

 private:
  static constexpr ReadingPace kDefaultPace{};

  std::optional<ResumePlace> placeToComeBackTo();
  void open(ResumePlace place);
  void offerContinue();
  void bringBackMusic(std::optional<LiveMusic> music);
  scenario::Main* storyPage() const;
  void enterPage();
  void act();
  void stop();
  bool turnPage();
  void notePendingLoad();
  bool revealRunning() const;
  void revealWhole() const;
  bool voicePlaying() const;
  double autoDelay() const;
  void showMode();

  platform::Engine& engine_;
  platform::ReadingStore& store_;
  const ReadingPace* pace_ = nullptr;
  std::function<const platform::DrawnObjects&()> stage_;
  std::function<bool()> speaking_;
  std::shared_ptr<platform::GameObject> tag_;

  bool skipHeld_ = false;
  bool skipToggled_ = false;
  bool auto_ = false;

  bool pageFresh_ = false;           // a route scene was loaded and has not been looked at yet
  bool pageRead_ = false;            // the page showing had been read before it was shown this time
  double pageShownAt_ = 0;           // game time of its first frame
  std::optional<double> autoSince_;  // when the page became ready to turn by itself
  bool dayOpen_ = false;             // a story page was entered since the last title
  int unkept_ = 0;                   // pages marked read since the last keep()
  bool changed_ = false;             // something to keep
  bool continueOffered_ = false;     // つづきから was offered on this title, or pressed
  std::optional<LiveMusic> musicToRestore_;
  std::optional<platform::ResumeValues> entered_;  // of the page showing, or the one about to be
};

}  // namespace reading
