/*
 * Plays a text script against the game, one command to a line. run reads the lines and turns
 * script and content errors into exit codes; execute splits a line and hands its argument to the
 * method for that command. Input commands go through routing_, after stage() has brought the
 * layout up to date where the runner keeps its own, while others reach straight into the engine,
 * the state, the store or the save slots. A refused command throws ScriptError, which ends the
 * run, and quit_ ends it without an error.
 */
#include "runner/script_runner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <locale>
#include <ostream>
#include <sstream>

#include "game/program.h"
#include "platform/button.h"
#include "platform/content_error.h"
#include "platform/field_reader.h"
#include "platform/headless/stage_layout.h"
#include "platform/text_input.h"
#include "platform/utf.h"
#include "reading/actions.h"
#include "reading/bindings.h"
#include "reading/saved_games.h"
#include "runner/headless_session.h"
#include "runner/state_dump.h"

namespace runner {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the first word; the rest keeps everything after the single separating space.
std::pair<std::string_view, std::string_view> firstWord(std::string_view s) {
  // Only a space separates, not a tab. Of two spaces the second stays at the front of the rest, so
  // callers that allow it must trim.
  auto space = s.find(' ');
  if (space == std::string_view::npos) return {s, {}};
  return {s.substr(0, space), s.substr(space + 1)};
}

// Cuts at the first '#' wherever it stands, so an argument passed through here cannot contain one.
// With no '#', find gives npos and the whole text is kept.
std::string_view withoutComment(std::string_view s) {
  return trim(s.substr(0, s.find('#')));
}

template <class T>
bool parseNumber(std::string_view text, T& value) {
  auto end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Reading must reach the end of the text: "12a" yields 12 but stops at the a and is refused. A
  // number too large for T is refused through ec.
  return ec == std::errc() && ptr == end && !text.empty();
}

// A finite decimal, read the same whatever the user's locale (from_chars has no floats everywhere).
bool parseDecimal(std::string_view text, double& value) {
  // The stream would skip leading space and accept a plus sign; from_chars does neither, so both
  // are refused here to give decimals and whole numbers the same rule.
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())))
    return false;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  in >> value;
  // The peek refuses leftovers, such as the s of "5s".
  return !in.fail() && in.peek() == std::char_traits<char>::eof() && std::isfinite(value);
}

// Frames to run as a count the runner accepts; `what` is the argument as written, for the message.
long long frameCount(double frames, std::string_view command, std::string_view what) {
  // Written as a negated <= so that NaN is refused along with infinity and large counts; the cast
  // below is defined only for values within range.
  if (!(frames <= static_cast<double>(ScriptRunner::kMostFrames)))
    throw ScriptError(std::string(command) + " " + std::string(what) + ": more than " +
                      std::to_string(ScriptRunner::kMostFrames) + " frames, the most one command may run");
  return static_cast<long long>(frames);
}

std::optional<bool> parseBool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

// Depth first: a child is tested before what lies below it, and its whole subtree before the next
// sibling. The root itself is not tested; callers do that.
template <class Fn>
platform::GameObject* firstObject(const platform::GameObject& root, Fn&& matches) {
  for (const auto& child : root.children()) {
    if (matches(*child)) return child.get();
    if (auto* found = firstObject(*child, matches)) return found;
  }
  return nullptr;
}

template <class Fn>
platform::GameObject* firstInRoots(const platform::ObjectList& roots, Fn&& matches) {
  for (const auto& root : roots) {
    if (matches(*root)) return root.get();
    if (auto* found = firstObject(*root, matches)) return found;
  }
  return nullptr;
}

// The same as firstObject over the active objects only: nothing below a switched-off object is active.
template <class Fn>
platform::GameObject* firstActive(const platform::GameObject& root, Fn&& matches) {
  for (const auto& child : root.children()) {
    // Passes over the whole subtree, not just this child.
    if (!child->activeInHierarchy()) continue;
    if (matches(*child)) return child.get();
    if (auto* found = firstActive(*child, matches)) return found;
  }
  return nullptr;
}

// Looks at the binding alone; whether the button is enabled or active does not count here.
bool boundTo(const platform::GameObject& object, std::string_view handler) {
  auto* button = object.getComponent<platform::Button>();
  return button != nullptr && button->handler == handler;
}

}  // namespace

// With no drawn objects handed in, the runner lays out the stage itself whenever a command needs
// it. The dump callback holds the session by reference, so the session must outlive the runner.
ScriptRunner::ScriptRunner(HeadlessSession& session, double frameSeconds, std::ostream& out)
    : ScriptRunner(
          session.program(),
          [&session] { return dumpState(session.program(), session.services(), session.log()); }, nullptr,
          frameSeconds, out) {}

// Only the address of `shown` is kept: the caller owns it, must keep it alive as long as the
// runner, and is the one who keeps it up to date.
ScriptRunner::ScriptRunner(game::Program& program, StateDump dump, const platform::DrawnObjects& shown,
                           double frameSeconds, std::ostream& out)
    : ScriptRunner(program, std::move(dump), &shown, frameSeconds, out) {}

ScriptRunner::ScriptRunner(game::Program& program, StateDump dump, const platform::DrawnObjects* shown,
                           double frameSeconds, std::ostream& out)
    : program_(program),
      dump_(std::move(dump)),
      frameSeconds_(frameSeconds),
      out_(out),
      shown_(shown),
      routing_(program.engine(), shown != nullptr ? *shown : layout_, program.engine().log()) {}

// Numbers count from 1 and include blank and comment lines, so they match the script as an editor
// shows it. The first error stops the run, with what earlier commands did left in place.
// Exceptions other than the two caught here pass on to the caller.
int ScriptRunner::run(std::istream& script, std::ostream& err) {
  std::string line;
  // quit_ is tested before getline, so nothing more is read from the script after a quit.
  for (int number = 1; !quit_ && std::getline(script, line); ++number) {
    try {
      execute(line);
    } catch (const ScriptError& e) {
      err << "script line " << number << ": " << e.what() << '\n';
      return kScriptError;
    } catch (const platform::ContentError& e) {
      err << e.what() << " (while running script line " << number << ")\n";
      return kContentError;
    }
  }
  return kDone;
}

void ScriptRunner::execute(std::string_view rawLine) {
  // Only the line's start is trimmed: the value of `set` and `type` is the rest of the line as written,
  // trailing spaces included (a line ending of \r\n loses its \r).
  std::string_view line = rawLine;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  // A '#' at the start makes the whole line a comment; later ones are cut from the argument only.
  if (trim(line).empty() || line.front() == '#') return;
  auto [command, rest] = firstWord(line);
  command = trim(command);
  // Commands get either `argument`, trimmed and without its comment, or `rest`, exactly as
  // written. Only `type` and `set` take `rest`, so a '#' can be part of their text.
  std::string_view argument = withoutComment(rest);
  std::string what = std::string(command);

  if (command == "frames") {
    long long n = 0;
    bool whole = parseNumber(argument, n);
    // A count too large for any integer is still a whole number, and refused as too many frames.
    if (!whole && !argument.empty() && argument.find_first_not_of("0123456789") == std::string_view::npos)
      n = kMostFrames + 1;
    else if (!whole || n < 0)
      throw ScriptError("frames: expected a whole number of frames, got \"" + std::string(argument) + "\"");
    runFrames(frameCount(static_cast<double>(n), command, argument));
  } else if (command == "wait") {
    double seconds = 0;
    if (!parseDecimal(argument, seconds) || seconds < 0)
      throw ScriptError("wait: expected seconds, got \"" + std::string(argument) + "\"");
    // Rounds up to whole frames, so the wait is not cut short. The 1e-9 absorbs rounding noise in
    // the division: at 60 frames a second, 0.5 s should be 30 frames, and a quotient a hair above
    // 30 would otherwise become 31. A true remainder still counts: 0.51 s is 30.6 frames and runs
    // 31.
    runFrames(frameCount(std::ceil(seconds / frameSeconds_ - 1e-9), command, argument));
  } else if (command == "key") {
    key(argument);
  } else if (command == "hold" || command == "release") {
    hold(argument, command == "hold");
  } else if (command == "tap") {
    tap(argument);
  } else if (command == "wheel") {
    wheel(argument);
  } else if (command == "press") {
    press(argument);
  } else if (command == "action") {
    action(argument);
  } else if (command == "call") {
    call(argument);
  } else if (command == "type") {
    type(rest);
  } else if (command == "set") {
    set(rest);
  } else if (command == "store") {
    store(argument);
  } else if (command == "load") {
    load(argument);
  } else if (command == "save" || command == "restore") {
    slotCommand(command, argument);
  } else if (command == "quicksave" || command == "quickload") {
    if (!argument.empty()) throw ScriptError(std::string(command) + " takes no argument");
    // Runs as a plain save or restore of the quick slot, so its checks are the same and its error
    // messages say save or restore with the slot's number.
    slotCommand(command == "quicksave" ? "save" : "restore", std::to_string(platform::kQuickSaveSlot));
  } else if (command == "language") {
    language(argument);
  } else if (command == "dump") {
    if (!argument.empty()) throw ScriptError("dump takes no argument");
    dump();
  } else {
    static const std::vector<std::string> kCommands = {
        "frames", "wait",   "key",     "hold",      "release",   "tap",     "wheel",
        "press",  "action", "call",    "type",      "set",       "store",   "load",
        "dump",   "save",   "restore", "quicksave", "quickload", "language"};
    std::string hint = platform::nearestWord(command, kCommands);
    throw ScriptError("unknown command \"" + what + "\"" +
                      (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
  }
  // A button of the game's own may end it (the title's question answered yes).
  if (program_.engine().quitRequested()) quit_ = true;
}

// Slots as the game numbers them: the quick slot, the auto slot, then the player's.
void ScriptRunner::slotCommand(std::string_view command, std::string_view argument) {
  int slot = 0;
  if (!parseNumber(argument, slot))
    throw ScriptError(std::string(command) + ": expected a slot number, got \"" + std::string(argument) +
                      "\"");
  // The number is checked before the store of saves is touched, so a wrong slot is told apart from
  // a save that failed.
  if (!reading::SavedGames::isSlot(slot))
    throw ScriptError(std::string(command) + " " + std::string(argument) + ": no such slot (" +
                      std::to_string(platform::kQuickSaveSlot) + " to " +
                      std::to_string(reading::SavedGames::kLastSlot) + ")");
  reading::SavedGames& games = program_.savedGames();
  if (command == "save") {
    // Saving needs the game to offer it at this moment; restoring has no such test here and relies
    // on the problem that restore reports.
    if (!games.saveOffered())
      throw ScriptError("save " + std::string(argument) + ": no save is offered here (" +
                        program_.engine().sceneName() + ")");
    if (!games.save(slot)) throw ScriptError("save " + std::string(argument) + ": the store refused it");
    return;
  }
  // restore returns a text only when something went wrong; an empty result is success.
  if (auto problem = games.restore(slot))
    throw ScriptError("restore " + std::string(argument) + ": " + *problem);
}

// As 設定's 言語 does, between frames: the page stays where it is, its texts shown again.
void ScriptRunner::language(std::string_view code) {
  const auto language = platform::languageFromCode(code);
  if (!language) throw ScriptError("language: expected \"ja\" or \"en\", got \"" + std::string(code) + "\"");
  program_.reading().chooseLanguage(*language);
}

void ScriptRunner::runFrames(long long count) {
  // Runs the full count: a quit requested during one of these frames is looked at only after the
  // command, at the end of execute.
  for (long long i = 0; i < count; ++i) program_.engine().runFrame(frameSeconds_);
}

void ScriptRunner::key(std::string_view name) {
  // A key pressed together with Ctrl, as a player's Ctrl+W.
  constexpr std::string_view kCtrl = "ctrl+";
  // The prefix counts only with something after it: "ctrl+w" becomes w with Ctrl, while a bare
  // "ctrl+" is looked up whole as a key name.
  const bool withCtrl = name.size() > kCtrl.size() && name.substr(0, kCtrl.size()) == kCtrl;
  if (withCtrl) name.remove_prefix(kCtrl.size());
  auto key = platform::keyNamed(name);
  if (!key) {
    std::string known;
    for (const auto& k : platform::keyNames()) known += (known.empty() ? "" : ", ") + k;
    std::string hint = platform::nearestWord(name, platform::keyNames());
    throw ScriptError("key: no key named \"" + std::string(name) + "\"" +
                      (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)") + "; the keys are " + known);
  }
  // Ctrl means something only while it is held: a press and let go at once would do nothing.
  if (*key == platform::Key::Ctrl)
    throw ScriptError("key ctrl: Ctrl is held, as in \"hold ctrl\" … \"release ctrl\"");
  // The layout must be that of the present moment, since frames or commands since the last input
  // may have moved or switched objects.
  stage();
  if (withCtrl) {
    routing_.chord(*key);
    return;
  }
  // Only this path reads a Quit from the routing's result; the chord above returns without one.
  if (routing_.key(*key) == platform::InputRouting::KeyResult::Quit) quit_ = true;
}

void ScriptRunner::hold(std::string_view name, bool down) {
  const char* command = down ? "hold" : "release";
  auto key = platform::keyNamed(name);
  // A name that is no key and a key the routing will not hold are refused with the same message.
  if (!key || !routing_.hold(*key, down))
    throw ScriptError(std::string(command) + ": only ctrl is held down, got \"" + std::string(name) + "\"");
}

void ScriptRunner::tap(std::string_view rest) {
  auto [xText, yText] = firstWord(rest);
  double x = 0, y = 0;
  // The second number must reach the end of the argument, so a third one is refused: "1 2 3"
  // leaves "2 3" to be read as Y. The trim allows several spaces between the two.
  if (!parseDecimal(xText, x) || !parseDecimal(trim(yText), y))
    throw ScriptError("tap: expected \"tap X Y\" in canvas units, got \"" + std::string(rest) + "\"");
  // Far off the canvas every point hits nothing alike; the bound keeps the point a float.
  constexpr double kFarOff = 1e6;
  stage();
  routing_.tap({static_cast<float>(std::clamp(x, -kFarOff, kFarOff)),
                static_cast<float>(std::clamp(y, -kFarOff, kFarOff))});
}

void ScriptRunner::wheel(std::string_view text) {
  // A handful of steps is a flick of the wheel; more would only be a typo.
  constexpr int kMostSteps = 1000;
  int steps = 0;
  // Testing both bounds first also means std::abs below is never given the lowest int, whose
  // absolute value does not fit.
  if (!parseNumber(text, steps) || steps == 0 || steps > kMostSteps || steps < -kMostSteps)
    throw ScriptError("wheel: expected a whole number of steps, positive up and negative down, got \"" +
                      std::string(text) + "\"");
  // For "wheel 3" on the runner's own layout, the stage is laid out here and again after the first
  // and second steps, but not after the last, where nothing would read it.
  stage();
  for (int i = 0; i < std::abs(steps) && !quit_; ++i) {
    routing_.gesture(steps > 0 ? platform::Gesture::WheelUp : platform::Gesture::WheelDown);
    // Each step lands on the stage as the one before left it.
    if (shown_ == nullptr && i + 1 < std::abs(steps)) stage();
  }
}

// Returns the caller's drawn objects untouched where there are any; otherwise lays the stage out
// anew into layout_, the same object routing_ was given at construction. Input commands call it
// for that refresh and ignore the result.
const platform::DrawnObjects& ScriptRunner::stage() {
  if (shown_ != nullptr) return *shown_;
  platform::headless::layOutStage(program_.engine(), layout_);
  return layout_;
}

void ScriptRunner::press(std::string_view handler) {
  if (handler.empty()) throw ScriptError("press: name the handler, as in \"press BTN.NextPage\"");
  platform::Engine& engine = program_.engine();
  // Asked first, so that a misspelt handler gets a different message from one that exists but has
  // no usable button in this scene.
  if (engine.handlers().find(handler) == nullptr)
    throw ScriptError("press " + std::string(handler) + ": no handler of that name");
  platform::GameObject* target = nullptr;
  // A disabled or non-interactable button does not match, so the search goes on to another one
  // bound to the same handler.
  auto matches = [&](const platform::GameObject& o) {
    auto* button = o.getComponent<platform::Button>();
    return button != nullptr && button->enabled() && button->interactable && button->handler == handler;
  };
  // Scene roots first, then the persistent ones.
  engine.forEachRoot([&](platform::GameObject& root) {
    // The walk cannot be stopped early, so once a target is found the remaining roots are passed
    // over; without this test a later root would replace the first match.
    if (target != nullptr || !root.activeInHierarchy()) return;
    // firstActive starts below the root, so the root is tested here.
    target = matches(root) ? &root : firstActive(root, matches);
  });
  if (target == nullptr)
    throw ScriptError("press " + std::string(handler) + ": no active button is bound to " +
                      std::string(handler) + " in scene \"" + engine.sceneName() + "\"");
  // The target is given as an object and not as a point, so no layout is needed beforehand.
  routing_.press(*target);
}

// What a key or a tap bound to it would do, by the action's name.
void ScriptRunner::action(std::string_view name) {
  // The list is asked for at each call and serves the check, the hint and the message alike.
  const std::vector<std::string> names = reading::actionNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    std::string known;
    for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
    std::string hint = platform::nearestWord(name, names);
    throw ScriptError("action: no action named \"" + std::string(name) + "\"" +
                      (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)") + "; the actions are " +
                      known);
  }
  // Held, as Ctrl is: a press and let go at once would do nothing.
  if (name == reading::actions::kSkipHeld)
    throw ScriptError("action " + std::string(name) + ": it is held, as in \"hold ctrl\" … \"release ctrl\"");
  stage();
  // An action can end the run just as a key can.
  if (routing_.action(name) == platform::InputRouting::KeyResult::Quit) quit_ = true;
}

// Invokes the handler whether or not a player could press it. The button bound to it is looked for
// in the scene's own roots, switched-off objects included, and serves only as the object the
// handler is invoked with; if there is none, the scene's handler object takes its place.
void ScriptRunner::call(std::string_view handler) {
  if (handler.empty()) throw ScriptError("call: name the handler, as in \"call BTN.GoMain\"");
  platform::Engine& engine = program_.engine();
  if (engine.handlers().find(handler) == nullptr)
    throw ScriptError("call " + std::string(handler) + ": no handler of that name");
  platform::GameObject* target = nullptr;
  if (engine.scene())
    target = firstInRoots(engine.scene()->roots(), [&](const auto& o) { return boundTo(o, handler); });
  engine.invokeHandler(handler, target != nullptr ? *target : engine.sceneHandlerObject());
}

void ScriptRunner::type(std::string_view rest) {
  auto [objectName, text] = firstWord(rest);
  if (objectName.empty()) throw ScriptError("type: expected \"type OBJECT TEXT\"");
  platform::Engine& engine = program_.engine();
  // The scene's own object wins over one the engine finds elsewhere under the same name.
  platform::GameObject* object = engine.scene() ? engine.scene()->findAny(objectName) : nullptr;
  if (object == nullptr) object = engine.find(objectName);
  if (object == nullptr)
    throw ScriptError("type: no object named \"" + std::string(objectName) + "\" in scene \"" +
                      engine.sceneName() + "\"");
  auto* input = object->getComponent<platform::TextInput>();
  if (input == nullptr)
    throw ScriptError("type: object \"" + std::string(objectName) + "\" has no text input");
  // The text is everything after the single space that follows the object's name, further spaces
  // and '#' included. With nothing there, edit gets an empty text.
  auto utf16 = platform::utf8ToUtf16(text);
  if (!utf16) throw ScriptError("type: the text is not valid UTF-8");
  input->edit(std::move(*utf16));
}

void ScriptRunner::set(std::string_view rest) {
  // Not a structured binding: the lambda below captures both, which clang 14 does not allow.
  const auto split = firstWord(rest);
  const std::string_view name = split.first, value = split.second;
  // Each entry pairs a name with a typed pointer, and writing through that pointer is what sets
  // the value. The type behind the pointer decides how the text is read.
  auto values = program_.state().namedValues();
  for (auto& named : values) {
    if (named.name != name) continue;
    std::visit(
        [&](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          // Used for booleans and numbers; texts take `value` untrimmed. A trailing comment is not
          // cut in either case, so "true # note" is refused for a boolean and becomes part of a
          // text.
          std::string_view v = trim(value);
          if constexpr (std::is_same_v<T, bool>) {
            auto b = parseBool(v);
            if (!b)
              throw ScriptError("set " + std::string(name) + ": expected true or false, got \"" +
                                std::string(value) + "\"");
            *p = *b;
          } else if constexpr (std::is_same_v<T, std::u16string>) {
            auto text = platform::utf8ToUtf16(value);
            if (!text) throw ScriptError("set " + std::string(name) + ": the text is not valid UTF-8");
            *p = std::move(*text);
          } else {
            T number{};
            bool read = false;
            if constexpr (std::is_floating_point_v<T>) {
              double decimal = 0;
              // Read as a double, then held to the largest value of the target type: 1e39 is
              // refused for a 32-bit float but accepted for a double.
              read = parseDecimal(v, decimal) && std::abs(decimal) <= std::numeric_limits<T>::max();
              number = static_cast<T>(decimal);
            } else {
              // Reads straight into the target's integer type, so a number outside its range is
              // refused, not wrapped.
              read = parseNumber(v, number);
            }
            if (!read)
              throw ScriptError("set " + std::string(name) + ": expected a number, got \"" +
                                std::string(value) + "\"");
            *p = number;
          }
        },
        named.value);
    // The first entry of that name is the one set; the code below runs only when no name matched.
    return;
  }
  std::vector<std::string> names;
  for (const auto& named : values) names.push_back(named.name);
  std::string hint = platform::nearestWord(name, names);
  throw ScriptError("set: no process-wide value named \"" + std::string(name) + "\"" +
                    (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
}

void ScriptRunner::store(std::string_view rest) {
  auto [key, value] = firstWord(rest);
  // The value is not trimmed at its front, so exactly one space may stand between key and value:
  // with two, the value starts with a space and is refused below.
  if (key.empty() || value.empty()) throw ScriptError("store: expected \"store KEY VALUE\"");
  // Keys are text: one that is not would be written to the file and then break every reader of it.
  if (!platform::utf8ToUtf16(key)) throw ScriptError("store: the key is not valid UTF-8");
  auto& kv = program_.store();
  int number = 0;
  // The form of the value picks the type stored: true and false are kept as booleans, 1 and 0 as
  // integers.
  if (auto b = parseBool(value))
    kv.setBool(key, *b);
  else if (parseNumber(value, number))
    kv.setInt(key, number);
  else
    throw ScriptError("store " + std::string(key) + ": expected an integer, true or false, got \"" +
                      std::string(value) + "\"");
  // A value the store could not write yet stays pending, as in the game; the store logs why.
  kv.save();
}

void ScriptRunner::load(std::string_view scene) {
  // Checked before loading, so that a wrong name is reported as an error of the script. The whole
  // argument is the name, inner spaces included.
  if (!program_.engine().scenes().exists(std::string(scene)))
    throw ScriptError("load: no scene named \"" + std::string(scene) + "\"");
  program_.engine().loadScene(std::string(scene));
}

void ScriptRunner::dump() {
  // The log's lines and the store's keys come valid already; whatever other text is not UTF-8 is printed
  // replaced, never ending the run.
  out_ << dump_().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
}

}  // namespace runner
