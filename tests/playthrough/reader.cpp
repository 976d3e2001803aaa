/*
 * Plays the story one small action at a time in a headless session. readUntil repeats step, which
 * looks at the current scene and, in a story scene, at the row being shown, then skips, chooses,
 * turns the page or lets time pass. Taps go through the script runner and frames straight to the
 * session; both change the same session, so the next step sees what the last one did.
 */
#include "playthrough/reader.h"

#include "platform/button.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "scenario/routes.h"
#include "scenario/scenario_book.h"

namespace playthrough {
namespace {

bool isRouteScene(const std::string& scene) {
  return scene.rfind("Main", 0) == 0;
}

// The far option of each heroine's important choice.
int farOption(int route) {
  return route == 2 || route == 3 ? 2 : 1;
}

}  // namespace

Reader::Reader(const std::string& startScene, std::optional<std::filesystem::path> store) {
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  options.startScene = startScene;
  options.store = std::move(store);
  // The runner works on this session, so the session has to exist first.
  session_ = std::make_unique<runner::HeadlessSession>(options);
  runner_ = std::make_unique<runner::ScriptRunner>(*session_, kFrame, out_);
  frames(1);
}

void Reader::run(const std::string& line) {
  runner_->execute(line);
}

bool Reader::on(const std::string& name) const {
  auto* scene = session_->engine().scene();
  auto* object = scene ? scene->findAny(name) : nullptr;
  if (object == nullptr) object = session_->engine().find(name);
  return object != nullptr && object->activeInHierarchy();
}

bool Reader::pressIfShown(const std::string& handler) {
  bool shown = false;
  // A lambda can't name itself, so it receives itself as self; an inactive object ends its whole
  // branch.
  auto visit = [&](auto& self, platform::GameObject& object) -> void {
    if (shown || !object.activeInHierarchy()) return;
    if (auto* button = object.getComponent<platform::Button>(); button && button->handler == handler)
      shown = true;
    for (const auto& child : object.children()) self(self, *child);
  };
  if (auto* scene = session_->engine().scene())
    for (const auto& root : scene->roots()) visit(visit, *root);
  if (shown) run("press " + handler);
  return shown;
}

bool Reader::step() {
  const std::string current = scene();
  if (current == "MovieR") {
    if (!pressIfShown("BTN.PvSkip")) frames(1);
    frames(1);
    return true;
  }
  if (!isRouteScene(current)) {
    frames(1);
    return true;
  }
  const auto& main = state().Main;
  const scenario::Param& row = scenario::currentRow(main);
  int option = 1;
  // Options are 1 or 2, so 3 minus the far one gives the near one: for route 3 that is 3 - 2 = 1.
  if (row.MainText.find("重要選択肢") != std::string::npos)
    option = trueRoute ? farOption(main.RootInt) : 3 - farOption(main.RootInt);
  else if (row.Sentaku1 == "愛してるよまつり")
    option = 2;  // the first option brings the same page back
  if (pressIfShown(option == 1 ? "BTN.Sentaku1" : "BTN.Sentaku2") || pressIfShown("BTN.SentakuP")) {
    frames(1);
    return true;
  }
  if (on("NextPage")) {
    run("press BTN.NextPage");
    frames(1);
    return true;
  }
  frames(1);  // a timed page: its wait runs out by itself
  return true;
}

bool Reader::readUntil(const std::function<bool()>& done, int maxSteps) {
  for (int i = 0; i < maxSteps; ++i) {
    if (done()) return true;
    // A story page outside its sheet means the reading has run off the book: stop at once.
    if (isRouteScene(scene()) && !scenario::rowExists(state().Main)) return false;
    step();
  }
  // A last look, since the final step may be the one that made it true.
  return done();
}

}  // namespace playthrough
