/*
 * Shows a window of `kLines` pages onto a `History` that the caller passes in on each call; the
 * panel itself remembers only `first_`, the page on the top line. The constructor builds the lines
 * and buttons once, and `open`, `refresh` and `scroll` move `first_` within range before `show`
 * refills them.
 */
#include "reading/history_panel.h"

#include <algorithm>
#include <string>

#include "platform/audio_source.h"
#include "platform/line_breaking_text.h"
#include "platform/program_text.h"
#include "reading/panel_objects.h"
#include "reading/reading_button.h"

namespace reading {
namespace {

// Five lines sit at 230, 100, -30, -160 and -290.
constexpr float kLineHeight = 130;
constexpr float kTopLine = 230;

}  // namespace

HistoryPanel::HistoryPanel(platform::Engine& engine) : panel_(makePanel(engine, "HistoryPanel")) {
  // Level with the close button: a label without a height sits on the middle of its line.
  addLabel(*panel_, "HistoryTitle", {-620, 380}, {300, 0}, platform::N_(u"履歴"), 40, false);
  addButton(*panel_, "HistoryClose", {620, 380}, {260, 80}, "Reading.CloseHistory", platform::N_(u"とじる"));
  for (int i = 0; i < kLines; ++i) {
    const float y = kTopLine - kLineHeight * static_cast<float>(i);
    auto& line =
        addLabel(*panel_, "HistoryLine" + std::to_string(i + 1), {-60, y}, {1300, 120}, u"", 30, false);
    line.addComponent<platform::LineBreakingText>();
    lines_[static_cast<std::size_t>(i)] = &line;
    auto& voice = addButton(*panel_, "HistoryVoice" + std::to_string(i + 1), {690, y}, {160, 80},
                            "Reading.ReplayVoice", u"♪");
    // Counted from 0, as `replay` expects, though the object names count from 1.
    voice.addComponent<ReadingButton>().line = i;
    voice.setActive(false);
    voices_[static_cast<std::size_t>(i)] = &voice;
  }
  auto player = std::make_shared<platform::GameObject>(engine, "HistoryVoicePlayer");
  player->setActive(false);
  player->addComponent<platform::AudioSource>().kind = platform::SoundKind::Voice;
  // The panel owns the player, the lines and the buttons; the plain pointers last as long as
  // `panel_`.
  player_ = player.get();
  panel_->addChild(std::move(player));
}

void HistoryPanel::open(const History& history) {
  first_ = lastFirst(history);
  panel_->setActive(true);
  show(history);
}

void HistoryPanel::close() {
  // Turned off by itself, so that reopening the panel does not bring the player back active.
  player_->setActive(false);
  panel_->setActive(false);
}

void HistoryPanel::refresh(const History& history) {
  // A step back can shorten the history: at first page 3 of 8, a drop to 7 pages moves the top to
  // 2.
  first_ = std::min(first_, lastFirst(history));
  show(history);
}

bool HistoryPanel::scroll(int lines, const History& history) {
  // With 12 pages the top ranges from 0 to 7: from 7, `scroll(1)` gives 6, while `scroll(-1)`
  // stays and returns false.
  const int moved = std::clamp(first_ - lines, 0, lastFirst(history));
  if (moved == first_) return false;
  first_ = moved;
  show(history);
  return true;
}

void HistoryPanel::replay(int line, const History& history) {
  const std::size_t page = static_cast<std::size_t>(first_ + line);
  // The test for a negative line matters even when the sum is a valid page: top 3 and line -1
  // would reach page 2.
  if (line < 0 || page >= history.size() || history.pages()[page].voice.empty()) return;
  // A page's voice line is one clip; the first is the one its page played first.
  auto* source = player_->getComponent<platform::AudioSource>();
  source->clip = history.pages()[page].voice.front();
  // Off and on again gives a fresh activation even if a clip was already playing.
  player_->setActive(false);
  player_->setActive(true);
}

int HistoryPanel::lastFirst(const History& history) const {
  // The cast keeps the subtraction signed: 3 pages give -2, raised to 0.
  return std::max(0, static_cast<int>(history.size()) - kLines);
}

void HistoryPanel::show(const History& history) {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::size_t page = static_cast<std::size_t>(first_) + i;
    const bool there = page < history.size();
    auto* text = lines_[i]->getComponent<platform::LineBreakingText>();
    text->setSource(there ? history.pages()[page].text : std::u16string());
    voices_[i]->setActive(there && !history.pages()[page].voice.empty());
  }
}

}  // namespace reading
