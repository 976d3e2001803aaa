// progress/progress_keys.h — the keys progress is kept under, and what each reads as before it is written.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "state/route_numbers.h"

namespace progress {

// Each heroine route keeps how far it is unlocked (Day, its chapter value, integer), its true ending
// (DayT, boolean) and its flower (HanaF, boolean). Every key is named here once, and read by that name.
inline constexpr std::string_view kMTRDay = "MTRDay";
inline constexpr std::string_view kMTRDayT = "MTRDayT";
inline constexpr std::string_view kMTRHanaF = "MTRHanaF";
inline constexpr std::string_view kMHMDay = "MHMDay";
inline constexpr std::string_view kMHMDayT = "MHMDayT";
inline constexpr std::string_view kMHMHanaF = "MHMHanaF";
inline constexpr std::string_view kMEKDay = "MEKDay";
inline constexpr std::string_view kMEKDayT = "MEKDayT";
inline constexpr std::string_view kMEKHanaF = "MEKHanaF";
inline constexpr std::string_view kAYMDay = "AYMDay";
inline constexpr std::string_view kAYMDayT = "AYMDayT";
inline constexpr std::string_view kAYMHanaF = "AYMHanaF";
inline constexpr std::string_view kNNNDay = "NNNDay";
inline constexpr std::string_view kNNNDayT = "NNNDayT";
inline constexpr std::string_view kNNNHanaF = "NNNHanaF";

struct HeroineKeys {
  int route;
  std::string_view Day;    // chapter value, integer
  std::string_view DayT;   // true ending reached, boolean
  std::string_view HanaF;  // flower earned, boolean
};

// In route number order.
inline constexpr std::array<HeroineKeys, 5> kHeroineKeys = {{
    {state::kMTR, kMTRDay, kMTRDayT, kMTRHanaF},
    {state::kMHM, kMHMDay, kMHMDayT, kMHMHanaF},
    {state::kMEK, kMEKDay, kMEKDayT, kMEKHanaF},
    {state::kAYM, kAYMDay, kAYMDayT, kAYMHanaF},
    {state::kNNN, kNNNDay, kNNNDayT, kNNNHanaF},
}};

inline constexpr std::string_view kGRDDayF = "GRDDayF";      // the hidden route has been completed, boolean
inline constexpr std::string_view kPushF = "PushF";          // 1 once the reminder is scheduled, integer
inline constexpr std::string_view kReviewInt = "ReviewInt";  // 1 once the review was asked for, integer

// What a key reads as on a fresh installation and after everything is deleted.
inline constexpr int kChapterDefault = 1;  // only the first day is open
inline constexpr bool kFlagDefault = false;
inline constexpr int kMarkerDefault = 0;

// The chapter value that opens every day including the bad fourth day.
inline constexpr int kLastChapter = 5;

// The keys of a heroine route, or none for the prologue and routes 6 to 8.
constexpr const HeroineKeys* heroineKeys(int route) {
  for (const auto& keys : kHeroineKeys)
    if (keys.route == route) return &keys;
  return nullptr;
}

enum class KeyKind { Integer, Boolean };

struct ProgressKey {
  std::string_view name;
  KeyKind kind;
  int defaultValue;  // a boolean's as 0 or 1
};

// Every key there is, for whoever must go over all of them (the state dump, tests).
constexpr std::array<ProgressKey, 3 * kHeroineKeys.size() + 3> allProgressKeys() {
  std::array<ProgressKey, 3 * kHeroineKeys.size() + 3> all{};
  std::size_t n = 0;
  for (const auto& keys : kHeroineKeys) all[n++] = {keys.Day, KeyKind::Integer, kChapterDefault};
  for (const auto& keys : kHeroineKeys) all[n++] = {keys.DayT, KeyKind::Boolean, kFlagDefault};
  for (const auto& keys : kHeroineKeys) all[n++] = {keys.HanaF, KeyKind::Boolean, kFlagDefault};
  all[n++] = {kGRDDayF, KeyKind::Boolean, kFlagDefault};
  all[n++] = {kPushF, KeyKind::Integer, kMarkerDefault};
  all[n++] = {kReviewInt, KeyKind::Integer, kMarkerDefault};
  return all;
}

}  // namespace progress
