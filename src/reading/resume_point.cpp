/*
 * Turns the place a reader is at into named text values and back. captureResumePoint writes them
 * from the process state; readResumePoint parses them, checks them against a book and fills a
 * ResumePlace without touching the process state; restoreResumePoint then copies that place in.
 * All three go through numbers() and flags(), so the names and fields cannot drift apart. A row
 * fingerprint lets findRow follow a row whose position in the book has changed.
 */
#include "reading/resume_point.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "scenario/routes.h"
#include "scenario/row_fingerprint.h"
#include "state/process_state.h"

namespace reading {
namespace {

constexpr std::string_view kMusic = "music";
constexpr std::string_view kMusicVolume = "music.volume";
constexpr std::string_view kFadePrefix = "fade.";

// The whole numbers and flags kept, by their dotted names.
template <class Main, class Title>
auto numbers(Main& main, Title& title) {
  // Holds pointers into the arguments, which must outlive the array. The pointer type follows the
  // constness of `main`, so one table serves both reading from a const state and writing. A name
  // added here is required by readResumePoint, so points stored without it are refused as missing.
  return std::array<std::pair<std::string_view, decltype(&main.I)>, 10>{{
      {"Main.RootInt", &main.RootInt},
      {"Main.I", &main.I},
      {"Title.MTRInt", &title.MTRInt},
      {"Title.MHMInt", &title.MHMInt},
      {"Title.MEKInt", &title.MEKInt},
      {"Title.AYMInt", &title.AYMInt},
      {"Title.NNNInt", &title.NNNInt},
      {"Title.TEAInt", &title.TEAInt},
      {"Title.YKMInt", &title.YKMInt},
      {"Title.GRDInt", &title.GRDInt},
  }};
}

// The voice setting is not among them: it lasts as long as the process, and every start has voices on.
template <class Title>
auto flags(Title& title) {
  return std::array<std::pair<std::string_view, decltype(&title.ProBool)>, 1>{{
      {"Title.ProBool", &title.ProBool},
  }};
}

std::optional<int> parseInt(const std::string& text) {
  // Without this an empty text would pass as 0, since strtol stops at once on the terminating
  // zero.
  if (text.empty()) return std::nullopt;
  // strtol sets errno on overflow but never clears it, so an old error would otherwise refuse a
  // good number.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The whole text must be used up, so "12a" is refused. The range is checked apart from errno
  // because long may be wider than int: 2147483648 can fit a long and still has to be refused.
  if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<bool> parseFlag(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

}  // namespace

platform::ResumeValues captureResumePoint(const platform::Engine& engine,
                                          const scenario::Entity_Sheet* book) {
  const state::ProcessState& s = state::of(engine);
  platform::ResumeValues values;
  for (const auto& [name, field] : numbers(s.Main, s.Title))
    values.emplace_back(name, std::to_string(*field));
  for (const auto& [name, field] : flags(s.Title)) values.emplace_back(name, *field ? "true" : "false");
  // Two digits, FadeStart then FadeIn: "10" is a fade with FadeStart set and FadeIn not. A fade
  // that is not visited leaves no value, and reading back leaves its pair as a new FadeFlags has
  // it.
  s.fades.forEachSet([&](std::string_view className, const state::FadeFlagPair& pair) {
    values.emplace_back(std::string(kFadePrefix) + std::string(className),
                        std::string(pair.FadeStart ? "1" : "0") + (pair.FadeIn ? "1" : "0"));
  });
  if (book == nullptr) book = s.Main.Es.get();
  if (book != nullptr)
    values.emplace_back(kRowFingerprint,
                        scenario::fingerprintText(scenario::fingerprintOf(*book, s.Main.RootInt, s.Main.I)));
  // Music already destroyed or about to be is left out, so the point then names none. The volume
  // is written only if the object has an AudioSource; without it, reading back takes 1.
  auto live = s.Sound.Instance.lock();
  if (live && !live->destroyed() && !live->destroyRequested()) {
    values.emplace_back(kMusic, live->name());
    if (const auto* source = live->getComponent<platform::AudioSource>()) {
      std::array<char, 32> volume{};
      std::snprintf(volume.data(), volume.size(), "%.6g", static_cast<double>(source->volume));
      values.emplace_back(kMusicVolume, volume.data());
    }
  }
  return values;
}

std::variant<ResumePlace, std::string> readResumePoint(const platform::ResumeValues& values,
                                                       const scenario::Entity_Sheet& book) {
  // Views and pointers into `values`, valid for this call only. A name given twice keeps its last
  // value.
  std::map<std::string_view, const std::string*> byName;
  for (const auto& [name, value] : values) byName[name] = &value;
  const auto quoted = [](std::string_view name, const std::string& text) {
    return std::string(name) + " \"" + text + "\" does not parse";
  };

  ResumePlace place;
  // A scratch object for the route and row while they are checked; the title's fields go straight
  // into the place.
  state::MainStatics main;
  for (const auto& [name, field] : numbers(main, place.title)) {
    auto it = byName.find(name);
    if (it == byName.end()) return std::string(name) + " is missing";
    auto number = parseInt(*it->second);
    if (!number) return quoted(name, *it->second);
    *field = *number;
  }
  for (const auto& [name, field] : flags(place.title)) {
    auto it = byName.find(name);
    if (it == byName.end()) return std::string(name) + " is missing";
    auto flag = parseFlag(*it->second);
    if (!flag) return quoted(name, *it->second);
    *field = *flag;
  }
  for (const auto& [name, text] : byName) {
    if (name.substr(0, kFadePrefix.size()) != kFadePrefix) continue;
    // An unknown fade name refuses the whole point instead of being skipped.
    state::FadeFlagPair* pair = place.fades.find(name.substr(kFadePrefix.size()));
    if (pair == nullptr) return std::string(name) + " is no fade of the story";
    if (*text != "00" && *text != "01" && *text != "10" && *text != "11") return quoted(name, *text);
    pair->FadeStart = (*text)[0] == '1';
    pair->FadeIn = (*text)[1] == '1';
  }
  if (auto it = byName.find(kMusic); it != byName.end()) {
    if (it->second->empty()) return quoted(kMusic, *it->second);
    place.music = LiveMusic{*it->second, 1};
    if (auto v = byName.find(kMusicVolume); v != byName.end()) {
      char* end = nullptr;
      const double volume = std::strtod(v->second->c_str(), &end);
      // Written as a negated range so that NaN, for which both comparisons are false, is refused
      // too.
      if (v->second->empty() || *end != '\0' || !(volume >= 0 && volume <= 1))
        return quoted(kMusicVolume, *v->second);
      place.music->volume = static_cast<float>(volume);
    }
  }

  std::optional<scenario::RowFingerprint> fingerprint;
  if (auto it = byName.find(kRowFingerprint); it != byName.end()) {
    fingerprint = scenario::parseFingerprint(*it->second);
    // The fingerprint must name the same route and row as the plain numbers. This has to be tested
    // before main.I is replaced by the row found.
    if (!fingerprint || fingerprint->sheet != main.RootInt || fingerprint->row != main.I)
      return quoted(kRowFingerprint, *it->second);
  }

  const bool routeKnown =
      std::any_of(scenario::kRoutes.begin(), scenario::kRoutes.end(),
                  [&](const scenario::Route& route) { return route.number == main.RootInt; });
  // The route must be listed in kRoutes and also be an index into the book's sheets. A negative
  // number turns into a huge size_t in the cast and fails the comparison. The sheet is indexed
  // further down on the strength of this check.
  if (!routeKnown || static_cast<std::size_t>(main.RootInt) >= book.sheets.size())
    return "the book has no route " + std::to_string(main.RootInt);
  if (fingerprint) {
    auto found = scenario::findRow(book, *fingerprint);
    if (!found)
      return "route " + std::to_string(main.RootInt) +
             " of the book has no rows left in the chapter of row " + std::to_string(main.I);
    // If row 40 is now found at 42, the place takes 42, and the bounds check below is made on that
    // row.
    main.I = found->row;
    place.how = found->how;
    place.notice = std::move(found->notice);
  }
  const auto& rows = book.sheets[static_cast<std::size_t>(main.RootInt)].list;
  // Also guards points without a fingerprint, whose row is taken by position alone.
  if (main.I < 0 || static_cast<std::size_t>(main.I) >= rows.size())
    return "route " + std::to_string(main.RootInt) + " of the book has no row " + std::to_string(main.I) +
           " (it has " + std::to_string(rows.size()) + ")";
  place.route = main.RootInt;
  place.row = main.I;
  return place;
}

// Looks only at the fingerprint and checks neither the other values nor the position they give, so
// a caller cannot tell a missing fingerprint from one that does not parse or a row not found.
std::optional<scenario::FoundRow> relocateResumeRow(const platform::ResumeValues& values,
                                                    const scenario::Entity_Sheet& book) {
  for (const auto& [name, value] : values) {
    if (name != kRowFingerprint) continue;
    const auto fingerprint = scenario::parseFingerprint(value);
    if (!fingerprint) return std::nullopt;
    return scenario::findRow(book, *fingerprint);
  }
  return std::nullopt;
}

void restoreResumePoint(const ResumePlace& place, state::ProcessState& state) {
  // Only what the point keeps: the title's request flags stay as they are.
  state::MainStatics main;
  // A copy, because numbers() takes its pointer type from the non-const `main`, and pointers into
  // the const place would not convert to it.
  state::TitleStatics title = place.title;
  const auto from = numbers(main, title);
  const auto to = numbers(state.Main, state.Title);
  // Pairs fields by index, which holds because both arrays come from the same table.
  for (std::size_t i = 0; i < from.size(); ++i) *to[i].second = *from[i].second;
  const auto flagsFrom = flags(title);
  const auto flagsTo = flags(state.Title);
  for (std::size_t i = 0; i < flagsFrom.size(); ++i) *flagsTo[i].second = *flagsFrom[i].second;
  state.Main.RootInt = place.route;
  state.Main.I = place.row;
  // Replaces all the fade flags, so those set before the restore do not linger.
  state.fades = place.fades;
}

}  // namespace reading
