/*
 * Drives a headless game session by handing script lines to a ScriptRunner, made afresh for each
 * helper call. The constructor writes the book before it builds the session that is given its
 * path. Presses, calls and frames then act on that one session, and the queries look at its
 * current state.
 */
#include "support/story_session.h"

#include <sstream>
#include <stdexcept>

#include "platform/text_label.h"
#include "platform/utf.h"
#include "runner/script_runner.h"

namespace testing_support {

void runScript(runner::HeadlessSession& session, const std::string& script, std::ostream& out) {
  runner::ScriptRunner runner(session, 1.0 / 60.0, out);
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) runner.execute(line);
}

void call(runner::HeadlessSession& session, const std::string& handler, int times) {
  std::ostringstream ignored;
  runner::ScriptRunner runner(session, 1.0 / 60.0, ignored);
  for (int i = 0; i < times; ++i) runner.execute("call " + handler);
}

StorySession::StorySession(const FixtureBook& book, const std::string& scene) {
  game::ProgramOptions options;
  options.contentDir = YAMI_CONTENT_DIR;
  // scratch_ is declared before session_, so the folder holding the book outlives the session.
  options.book = book.write(scratch_.dir());
  options.startScene = scene;
  session_ = std::make_unique<runner::HeadlessSession>(options);
}

void StorySession::press(const std::string& handler) {
  std::ostringstream ignored;
  runner::ScriptRunner(*session_, 1.0 / 60.0, ignored).execute("press " + handler);
}

void StorySession::quarterFrames(int n) {
  frames(n, 0.25);
  frames(1, 0.0);
}

bool StorySession::on(const std::string& name) {
  auto* scene = engine().scene();
  auto* object = scene ? scene->findAny(name) : nullptr;
  // Falls back to the whole engine when the current scene has no such object, or when there is no
  // scene.
  if (object == nullptr) object = engine().find(name);
  return object != nullptr && object->activeInHierarchy();
}

// A missing object throws, while an object without a label gives an empty text.
std::string StorySession::text(const std::string& name) {
  auto* object = engine().scene()->findAny(name);
  if (object == nullptr) throw std::runtime_error("no object " + name);
  auto* label = object->getComponent<platform::TextLabel>();
  return label ? platform::utf16ToUtf8(label->text) : std::string();
}

}  // namespace testing_support
