#include "runner/state_dump.h"

#include <algorithm>
#include <cmath>

#include "effects/sound.h"
#include "effects/typewriter.h"
#include "game/program.h"
#include "platform/audio_source.h"
#include "platform/headless/recording_log.h"
#include "platform/headless/recording_services.h"
#include "platform/image.h"
#include "platform/text_input.h"
#include "platform/text_label.h"
#include "platform/utf.h"
#include "reading/quick_menu_buttons.h"
#include "reading/slot_words.h"

namespace runner {
namespace {

using nlohmann::json;

// Floats are printed as the short decimals a reader expects, not as their binary expansions.
double tidy(double v) {
  // Rounds to six decimals: a float holding 0.1 widens to about 0.10000000149 and comes out as
  // 0.1.
  return std::round(v * 1e6) / 1e6;
}

json stateValues(state::ProcessState& state) {
  json out = json::object();
  for (const auto& named : state.namedValues())
    std::visit(
        [&](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          // The type behind the pointer decides the form: UTF-16 text becomes UTF-8, which JSON
          // needs, floats are rounded, and other types go in unchanged.
          if constexpr (std::is_same_v<T, std::u16string>)
            out[named.name] = platform::utf16ToUtf8(*p);
          else if constexpr (std::is_same_v<T, float>)
            out[named.name] = tidy(*p);
          else
            out[named.name] = *p;
        },
        named.value);
  return out;
}

template <class Fn>
void forEachObject(const platform::Engine& engine, Fn&& fn) {
  auto walk = [&](auto& self, platform::GameObject& object) -> void {
    // A page reads the same with its quick menu as without it.
    if (object.name() == reading::kQuickMenu) return;
    fn(object);
    for (const auto& child : object.children()) self(self, *child);
  };
  engine.forEachRoot([&](platform::GameObject& root) { walk(walk, root); });
}

json services(platform::headless::RecordingServices& s) {
  json notifications = json::array();
  for (const auto& n : s.notifications)
    notifications.push_back({{"delay", n.delaySeconds}, {"title", n.title}, {"body", n.body}});
  json haptics = json::array();
  // This takes the pulses out of the recorder, whereas the other lists here are read and left in
  // place.
  for (auto h : s.takeHaptics()) haptics.push_back(h == platform::Haptic::Light ? "light" : "medium");
  return {{"notifications", notifications},
          {"reviews", s.recordedReview().launched},
          {"haptics", haptics},
          {"clipboard", s.clipboard},
          {"urls", s.urls},
          {"keepAwake", s.keepAwake}};
}

json fades(const state::FadeFlags& flags) {
  json out = json::object();
  // Only pairs the flags report as set are listed, so a name absent from the dump has no fade flag
  // set.
  flags.forEachSet([&](std::string_view name, const state::FadeFlagPair& pair) {
    out[std::string(name)] = {{"FadeStart", pair.FadeStart}, {"FadeIn", pair.FadeIn}};
  });
  return out;
}

json bgm(platform::Engine& engine) {
  effects::Sound* live = effects::Sound::Instance(engine);
  // With no live instance the section keeps the same two keys, so readers need no special case. An
  // instance without an audio source below it also shows volume 0.
  if (live == nullptr) return {{"instance", nullptr}, {"volume", 0}};
  auto* source = live->gameObject().getComponentInChildren<platform::AudioSource>();
  return {{"instance", live->gameObject().name()}, {"volume", source ? tidy(source->volume) : 0.0}};
}

// The store holds only UTF-8 keys, but a dump must not fail on one whatever got in: its bad bytes are
// shown replaced.
std::string printable(const std::string& key) {
  if (platform::utf8ToUtf16(key)) return key;
  // Serializing invalid UTF-8 normally throws. The replace handler substitutes the bad bytes
  // instead, and parsing the result turns the quoted JSON text back into a plain string.
  return json::parse(json(key).dump(-1, ' ', false, json::error_handler_t::replace)).get<std::string>();
}

json storeEntries(const platform::KeyValueStore& store) {
  json out = json::object();
  // The lambda is generic, so a stored boolean stays a JSON boolean and an integer stays a number.
  for (const auto& e : store.entries()) std::visit([&](auto v) { out[printable(e.key)] = v; }, e.value);
  return out;
}

// Only when something is saved and the run has had to do with saves (the game's own auto-saves alone
// do not count): a run that never saves dumps what it always has.
void addSaves(json& out, const reading::SavedGames& saved) {
  if (!saved.shown()) return;
  const auto games = saved.games();
  if (games.empty()) return;
  json saves = json::array();
  for (const auto& [slot, game] : games) {
    saves.push_back({{"slot", slot},
                     {"route", reading::savedRoute(game.values)},
                     {"row", reading::savedRow(game.values)},
                     {"place", reading::routeAndDay(game.values)},
                     {"date", reading::localDate(game.savedAt)},
                     {"words", game.words},
                     {"picture", !game.picture.empty()}});
    // Only where the book was edited under the save: every other dump stays as it was.
    if (auto notice = saved.updateNotice(game); !notice.empty()) saves.back()["updated"] = std::move(notice);
  }
  out["saves"] = std::move(saves);
}

}  // namespace

json dumpState(game::Program& program, platform::headless::RecordingServices& recorded,
               platform::headless::RecordingLog& log) {
  platform::Engine& engine = program.engine();
  // Texts a handler wrote since the last drawing are shown in the language in force, as drawn.
  engine.translation().apply(engine);
  std::vector<std::string> on;
  json texts = json::object(), tints = json::object(), positions = json::object(),
       typewriters = json::object();
  forEachObject(engine, [&](platform::GameObject& object) {
    const auto& rect = object.rect;
    if (rect.position != rect.authoredPosition)
      positions[object.name()] = {tidy(rect.position.x), tidy(rect.position.y)};
    if (!object.activeInHierarchy()) return;
    on.push_back(object.name());
    if (auto* label = object.getComponent<platform::TextLabel>())
      texts[object.name()] = platform::utf16ToUtf8(label->text);
    if (auto* input = object.getComponent<platform::TextInput>())
      texts[object.name()] = platform::utf16ToUtf8(input->text);
    if (auto* typewriter = object.getComponent<effects::Typewriter>())
      typewriters[object.name()] = {{"on", typewriter->isActiveAndEnabled()},
                                    {"index", typewriter->currentLetterIndex()}};
    if (auto* image = object.getComponent<platform::Image>()) {
      const auto& t = image->tint;
      tints[object.name()] = {tidy(t.r), tidy(t.g), tidy(t.b), tidy(t.a)};
    }
  });
  std::sort(on.begin(), on.end());

  json audio = json::array();
  for (const auto* source : engine.playingSounds())
    audio.push_back({{"object", source->gameObject().name()}, {"volume", tidy(source->volume)}});

  json out = {
      {"frame", engine.frameCount()},
      {"time", tidy(engine.elapsed())},
      {"scene", engine.sceneName()},
      {"state", stateValues(program.state())},
      {"on", on},
      {"texts", texts},
      {"typewriters", typewriters},
      {"fades", fades(program.state().fades)},
      {"tints", tints},
      {"positions", positions},
      {"audio", audio},
      {"bgm", bgm(engine)},
      {"store", storeEntries(program.store())},
      {"services", services(recorded)},
      {"log", log.takeNew()},
      {"skip", program.reader().skipping()},
      {"auto", program.reader().autoReading()},
      {"history", program.reading().history().size()},
      {"preferences", reading::toJson(program.reading().preferences())},
      {"focus", engine.focused() != nullptr ? json(engine.focused()->name()) : json(nullptr)},
  };
  addSaves(out, program.savedGames());
  // Only once the language is not Japanese or has been switched, so every Japanese run dumps as it did.
  if (const auto& languages = program.reading().languageSwitch();
      languages.language() != platform::Language::Japanese || languages.switched())
    out["language"] = platform::languageCode(languages.language());
  // Only when something was asked to be read aloud, so a run that reads nothing dumps as it always did.
  if (auto asked = program.selfVoicing().takeAsked(); !asked.empty()) out["speech"] = asked;
  // Reduced motion's flashes as drawn, beside the tints the story wrote; only with it on.
  if (const auto& softened = program.reading().softenedFlashes().shown(); !softened.empty()) {
    json drawn = json::object();
    for (const auto& [name, opacity] : softened) drawn[name] = tidy(opacity);
    out["softened"] = std::move(drawn);
  }
  return out;
}

}  // namespace runner
