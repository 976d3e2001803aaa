#include "reading/resume_point.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "state/process_state.h"

namespace reading {
namespace {

constexpr std::string_view kMusic = "music";
constexpr std::string_view kMusicVolume = "music.volume";
constexpr std::string_view kFadePrefix = "fade.";

// The whole numbers and flags kept, by their dotted names.
template <class Main, class Title>
auto numbers(Main& main, Title& title) {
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
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<bool> parseFlag(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

}  // namespace

platform::ResumeValues captureResumePoint(const platform::Engine& engine) {
  const state::ProcessState& s = state::of(engine);
  platform::ResumeValues values;
  for (const auto& [name, field] : numbers(s.Main, s.Title))
    values.emplace_back(name, std::to_string(*field));
  for (const auto& [name, field] : flags(s.Title)) values.emplace_back(name, *field ? "true" : "false");
  s.fades.forEachSet([&](std::string_view className, const state::FadeFlagPair& pair) {
    values.emplace_back(std::string(kFadePrefix) + std::string(className),
                        std::string(pair.FadeStart ? "1" : "0") + (pair.FadeIn ? "1" : "0"));
  });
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

bool restoreResumePoint(const platform::ResumeValues& values, state::ProcessState& state,
                        std::optional<LiveMusic>& music) {
  std::map<std::string_view, const std::string*> byName;
  for (const auto& [name, value] : values) byName[name] = &value;

  // Everything is read before anything is set, so that a damaged point changes nothing.
  state::MainStatics main = state.Main;
  state::TitleStatics title = state.Title;
  for (const auto& [name, field] : numbers(main, title)) {
    auto it = byName.find(name);
    auto number = it == byName.end() ? std::nullopt : parseInt(*it->second);
    if (!number) return false;
    *field = *number;
  }
  for (const auto& [name, field] : flags(title)) {
    auto it = byName.find(name);
    auto flag = it == byName.end() ? std::nullopt : parseFlag(*it->second);
    if (!flag) return false;
    *field = *flag;
  }
  state::FadeFlags fades;
  for (const auto& [name, text] : byName) {
    if (name.substr(0, kFadePrefix.size()) != kFadePrefix) continue;
    state::FadeFlagPair* pair = fades.find(name.substr(kFadePrefix.size()));
    if (pair == nullptr || text->size() != 2) return false;
    pair->FadeStart = (*text)[0] == '1';
    pair->FadeIn = (*text)[1] == '1';
  }
  std::optional<LiveMusic> live;
  if (auto it = byName.find(kMusic); it != byName.end()) {
    live = LiveMusic{*it->second, 1};
    if (auto v = byName.find(kMusicVolume); v != byName.end()) {
      char* end = nullptr;
      const double volume = std::strtod(v->second->c_str(), &end);
      if (*end == '\0' && volume >= 0 && volume <= 1) live->volume = static_cast<float>(volume);
    }
  }

  state.Main.RootInt = main.RootInt;
  state.Main.I = main.I;
  state.Title = title;
  state.fades = fades;
  music = std::move(live);
  return true;
}

}  // namespace reading
