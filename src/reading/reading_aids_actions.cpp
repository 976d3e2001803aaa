// The reading aids' actions, by the names the table of controls binds, and the reading buttons' own.
#include <functional>
#include <string>
#include <utility>

#include "platform/drawn_objects.h"
#include "platform/engine.h"
#include "platform/input_routing.h"
#include "platform/program_text.h"
#include "reading/actions.h"
#include "reading/quick_menu_buttons.h"
#include "reading/reading_aids.h"
#include "reading/reading_button.h"
#include "reading/rebinding.h"
#include "reading/screen_controls.h"
#include "reading/self_voicing.h"

namespace reading {

using Result = platform::ActionResult;
using platform::ActionCall;

// Registers the action on the engine and keeps its name in actionNames_, the record of which
// registry entries belong to this object. Nearly all the callbacks added below capture `this`, so
// none of those may run once the object is gone.
void ReadingAids::addAction(std::string_view name, platform::Action action) {
  engine_.handlers().addAction(std::string(name), std::move(action));
  actionNames_.emplace_back(name);
}

// Ignored is the answer only where the game has no reading aloud. A refused switchOn still counts
// as Pressed, since the player was answered. Only selfVoicing changes here: speechWithVoice is
// left alone, so V pressed twice from "both" comes back to "both".
Result ReadingAids::switchSelfVoicing() {
  if (voicing_ == nullptr) return Result::Ignored;
  Preferences changed = preferences_;
  if (changed.selfVoicing) {
    voicing_->switchOff();
    changed.selfVoicing = false;
  } else if (voicing_->switchOn()) {
    changed.selfVoicing = true;
  } else {
    // The player has been told there is no speech; the preference stays as it was.
    return Result::Pressed;
  }
  // Reached only after the voice was really switched on or off, so the preference kept in the file
  // agrees with it.
  setPreferences(changed);
  return Result::Pressed;
}

// Registers everything under its name through helpers that differ in what they check at the moment
// of the press: `routed` needs a routing, `onStory` also goes through storyOnly, and `button`
// needs neither, passes on the call's argument and answers Pressed whatever its act did.
void ReadingAids::addActions() {
  namespace a = actions;
  // Those an input reaches come with the routing; a script's `action NAME` brings it as well.
  auto routed = [this](std::string_view name, Result (ReadingAids::*act)(platform::InputRouting&)) {
    // `act` is captured by value because the helper and its parameters are gone by the time an
    // input arrives.
    addAction(name, [this, act](const ActionCall& call) {
      return call.routing != nullptr ? (this->*act)(*call.routing) : Result::Ignored;
    });
  };
  auto onStory = [this](std::string_view name, Result (ReadingAids::*act)(platform::InputRouting&)) {
    addAction(name, [this, act](const ActionCall& call) {
      return call.routing != nullptr ? storyOnly(act, *call.routing) : Result::Ignored;
    });
  };
  routed(a::kAdvance, &ReadingAids::advance);
  addAction(a::kPage, [](const ActionCall& call) {
    return call.routing != nullptr ? call.routing->pressPageControl() : Result::Ignored;
  });
  routed(a::kMenu, &ReadingAids::menuOrLeave);
  routed(a::kCancel, &ReadingAids::cancel);
  onStory(a::kBack, &ReadingAids::back);
  onStory(a::kBackOrHistory, &ReadingAids::backOrHistory);
  onStory(a::kHistory, &ReadingAids::openHistoryOnPage);
  onStory(a::kHide, &ReadingAids::hideTextBox);
  // The one action that reads call.down: holding has to hear the release as well as the press, so
  // no condition here may swallow either of them.
  addAction(a::kSkipHeld, [this](const ActionCall& call) { return skipHeld(call.down); });
  addAction(a::kSkip, [this](const ActionCall& call) {
    return call.routing != nullptr && onStoryPage() ? switchMode(true) : Result::Ignored;
  });
  addAction(a::kAuto, [this](const ActionCall& call) {
    return call.routing != nullptr && onStoryPage() ? switchMode(false) : Result::Ignored;
  });
  addAction(a::kSelfVoicing, [this](const ActionCall& call) {
    return call.routing != nullptr ? switchSelfVoicing() : Result::Ignored;
  });
  // The pointer is handed over as it is, null included, so that case is pressNamed's to settle.
  addAction(a::kPreferences,
            [this](const ActionCall& call) { return pressNamed(call.routing, "Reading.Preferences"); });
  // Goes through step(), as the preference buttons at the end do, rather than driving screen_
  // directly.
  addAction(a::kFullScreen, [this](const ActionCall&) {
    if (screen_ == nullptr) return Result::Ignored;
    step(PreferenceStep::FullScreen);
    return Result::Pressed;
  });
  // The null test must stay first, as the last two conditions dereference call.routing.
  addAction(a::kQuit, [this](const ActionCall& call) {
    // Where Esc would ask: off the story pages, with nothing else to leave by.
    if (call.routing == nullptr || onStoryPage() || anyPanelOpen() ||
        movieSkip(engine_, *call.routing).movie || reachableControl(*call.routing, kLeaveControls) != nullptr)
      return Result::Ignored;
    // Only shows the question; its buttons, Reading.Quit and Reading.StayInGame, bring the answer
    // to answerQuit.
    quitQuestion_->setActive(true);
    return Result::Pressed;
  });
  // Without a routing the three focus actions answer Declined, not Ignored as those above do; the
  // two are distinct results.
  addAction(a::kFocusNext, [](const ActionCall& call) {
    return call.routing != nullptr ? call.routing->moveFocus(1) : Result::Declined;
  });
  addAction(a::kFocusPrevious, [](const ActionCall& call) {
    return call.routing != nullptr ? call.routing->moveFocus(-1) : Result::Declined;
  });
  addAction(a::kPressFocus, [](const ActionCall& call) {
    return call.routing != nullptr ? call.routing->pressFocus() : Result::Declined;
  });
  addAction(a::kClose, [this](const ActionCall&) { return closePanel(); });
  // Positive counts go up towards older pages, negative ones down towards the latest.
  addAction(a::kScrollUp, [this](const ActionCall&) { return scrollHistory(1); });
  addAction(a::kScrollDown, [this](const ActionCall&) { return scrollHistory(-1); });
  addAction(a::kScrollPageUp, [this](const ActionCall&) { return scrollHistory(HistoryPanel::kLines); });
  addAction(a::kScrollPageDown, [this](const ActionCall&) { return scrollHistory(-HistoryPanel::kLines); });
  addAction(a::kScrollOnOrClose, [this](const ActionCall&) {
    if (!historyPanel_.isOpen()) return Result::Ignored;
    // Wheeling on past the latest page is done with reading history, as in most games of the kind.
    if (!historyPanel_.scroll(-1, history_)) closeHistory();
    return Result::Pressed;
  });
  addAction(a::kShowTextBox, [this](const ActionCall&) {
    if (hidden_.empty()) return Result::Declined;
    showTextBox();
    return Result::Pressed;
  });
  routed(a::kMovieTap, &ReadingAids::movieTap);

  // The reading panels' buttons, by their handlers' names.
  auto button = [this](std::string_view handler, std::function<void(int)> act) {
    addAction(handler, [act = std::move(act)](const ActionCall& call) {
      act(call.argument);
      return Result::Pressed;
    });
  };
  button("Reading.Preferences", [this](int) { openPreferences(); });
  button("Reading.ClosePreferences", [this](int) { closePreferences(); });
  button("Reading.History", [this](int) { openHistory(); });
  button("Reading.CloseHistory", [this](int) { closeHistory(); });
  button("Reading.ReplayVoice", [this](int line) { replayVoice(line); });
  button("Reading.Quit", [this](int) { answerQuit(true); });
  button("Reading.StayInGame", [this](int) { answerQuit(false); });
  button("Reading.ReduceMotion", [this](int) { answerMotion(true); });
  button("Reading.KeepMotion", [this](int) { answerMotion(false); });
  button("Reading.ChooseEnglish", [this](int) { answerEnglish(true); });
  button("Reading.KeepJapanese", [this](int) { answerEnglish(false); });
  // 設定's 読み上げ steps オフ → オン → ボイスと両方 → オフ; it is switched on as V does, only where there is
  // speech (else the page says there is none).
  button("Reading.SelfVoicing", [this](int) {
    // As (selfVoicing, speechWithVoice), the presses go (false, false), (true, false), (true,
    // true), (false, false). This is the middle step: the voice is already on, so only the second
    // flag changes and switchSelfVoicing must not run.
    if (preferences_.selfVoicing && !preferences_.speechWithVoice) {
      Preferences both = preferences_;
      both.speechWithVoice = true;
      setPreferences(both);
      return;
    }
    // Both flags are set here. The second is cleared first, and without a return, so that
    // switchSelfVoicing below copies the updated preferences and switches the voice off.
    if (preferences_.selfVoicing) {
      Preferences off = preferences_;
      off.speechWithVoice = false;
      setPreferences(off);
    }
    switchSelfVoicing();
  });
  button("Reading.Tsuzuki", [this](int) { continueReading(); });
  button("Reading.ControlsPage", [this](int) { openControls(); });
  button("Reading.ControlsBack", [this](int) { closeControls(); });
  button("Reading.DefaultKeys", [this](int) { defaultKeys(); });
  // savesButtons_ is looked at on each press, so it may be set after the actions are registered.
  button("Reading.ExportSaves", [this](int) {
    showSavesMessage(savesButtons_ ? savesButtons_->exportSaves() : platform::N_(u"ここでは書き出せません"));
  });
  button("Reading.ImportSaves", [this](int) {
    showSavesMessage(savesButtons_ ? savesButtons_->importSaves() : platform::N_(u"ここでは読み込めません"));
  });
  button("Reading.DownloadAll", [this](int) {
    if (download_ != nullptr) download_->start();
  });
  for (const RebindableAction& row : rebindableActions()) {
    // A view is captured, not a copy of the text, so the characters it points at must outlive the
    // registered action.
    const std::string_view action = row.action;
    button(row.handler, [this, action](int) { waitForKey(action); });
  }
  // The quick menu's buttons: each its action, as an input bound to it would run it.
  for (const QuickMenuButton& row : kQuickMenuButtons) {
    const std::string_view action = row.action;
    addAction(quickMenuHandler(action), [this, action](const ActionCall&) {
      // Stands in while no stage is set. Being a named object of the type stage_() refers to, it
      // lets the choice below yield a reference without copying.
      static const platform::DrawnObjects nothingDrawn;
      // Built anew for each press, so the action meets the stage as it is then; the caller's own
      // routing is not used.
      platform::InputRouting routing(engine_, stage_ ? stage_() : nothingDrawn, engine_.log());
      return routing.action(action);
    });
  }
  // The keys as the 操作 page takes them while it waits for one; one with Ctrl is refused there.
  addAction("rebind-chord", [this](const ActionCall& call) {
    keyPressed(static_cast<platform::Key>(call.argument), true);
    return Result::Pressed;
  });
  for (const std::string& name : platform::keyNames()) {
    // Dereferenced unchecked: every name keyNames() lists must be one keyNamed() knows.
    const platform::Key key = *platform::keyNamed(name);
    addAction("rebind-key-" + name, [this, key](const ActionCall&) {
      keyPressed(key);
      return Result::Pressed;
    });
  }
  for (const PreferenceButton& preference : kPreferenceButtons) {
    // The step is copied out so that the callback holds the value and not a reference to the
    // loop's row.
    const PreferenceStep stepTaken = preference.step;
    button(preference.handler, [this, stepTaken](int) { step(stepTaken); });
  }
}

}  // namespace reading
