/*
 * Turns story events into writes to the key-value store and reads them back, picking a heroine's
 * keys by route number through heroineKeys(). Writers change values first and then call save(),
 * which logs a failure instead of returning it; deleteEverything() relies on deleteAll() alone. A
 * route without heroine keys is ignored by the writers, except for the hidden route in
 * markFlower(), and reads as the default.
 */
#include "progress/progress.h"

#include <array>
#include <string>
#include <string_view>

#include "progress/progress_keys.h"
#include "state/route_numbers.h"

namespace progress {
namespace {

// The order completing everything goes through the heroines, by route number.
constexpr std::array<int, 5> kCompletionOrder = {1, 2, 4, 3, 5};

// `what` only words the log line; the save itself covers whatever the store holds.
void save(platform::KeyValueStore& store, platform::Log& log, std::string_view what) {
  if (!store.save())
    log.write("progress: could not save " + std::string(what) +
              " yet; it is written as soon as the store allows");
}

// True endings and flowers are only ever set, so a second visit of the page writes nothing.
void setOnce(platform::KeyValueStore& store, platform::Log& log, std::string_view key) {
  if (store.getBool(key, kFlagDefault)) return;
  store.setBool(key, true);
  save(store, log, key);
}

// Unlike setOnce(), this writes and saves on every call.
void setMarker(platform::KeyValueStore& store, platform::Log& log, std::string_view key) {
  store.setInt(key, 1);
  save(store, log, key);
}

}  // namespace

void chapterStep(platform::KeyValueStore& store, platform::Log& log, int route, int n) {
  const HeroineKeys* keys = heroineKeys(route);
  // With n = 2 a stored 2 becomes 3, while a stored 1 or 4 stays and nothing is saved. An
  // unwritten key counts as 1, so n = 1 works on a fresh store.
  if (keys == nullptr || !store.setIntIf(keys->Day, n, n + 1, kChapterDefault)) return;
  save(store, log, std::string(keys->Day) + " = " + std::to_string(n + 1));
}

void markTrueEnding(platform::KeyValueStore& store, platform::Log& log, int route) {
  if (const HeroineKeys* keys = heroineKeys(route)) setOnce(store, log, keys->DayT);
}

void markFlower(platform::KeyValueStore& store, platform::Log& log, int route) {
  if (const HeroineKeys* keys = heroineKeys(route)) {
    setOnce(store, log, keys->HanaF);
  } else if (route == state::kGRD) {
    // heroineKeys() has no entry for this route, so its flag has a key of its own.
    store.setBool(kGRDDayF, true);
    save(store, log, kGRDDayF);
  }
}

void completeEverything(platform::KeyValueStore& store, platform::Log& log) {
  // The result is dereferenced unchecked: kCompletionOrder may hold only routes listed in
  // kHeroineKeys.
  for (int route : kCompletionOrder) store.setInt(heroineKeys(route)->Day, kLastChapter);
  store.setBool(kGRDDayF, true);
  for (int route : kCompletionOrder) store.setBool(heroineKeys(route)->DayT, true);
  for (int route : kCompletionOrder) store.setBool(heroineKeys(route)->HanaF, true);
  // One log line stands for all sixteen values (5 + 1 + 5 + 5) if the save fails.
  save(store, log, "the completed progress");
}

void deleteEverything(platform::KeyValueStore& store, platform::Log& log) {
  if (!store.deleteAll()) log.write("progress: could not delete the saved progress; it is kept");
}

void markReminderScheduled(platform::KeyValueStore& store, platform::Log& log) {
  setMarker(store, log, kPushF);
}

void markReviewRequested(platform::KeyValueStore& store, platform::Log& log) {
  setMarker(store, log, kReviewInt);
}

int chapterUnlocked(const platform::KeyValueStore& store, int route) {
  const HeroineKeys* keys = heroineKeys(route);
  // The same default as in chapterStep(), so both see an unwritten key alike.
  return keys ? store.getInt(keys->Day, kChapterDefault) : kChapterDefault;
}

bool trueEndingReached(const platform::KeyValueStore& store, int route) {
  const HeroineKeys* keys = heroineKeys(route);
  return keys && store.getBool(keys->DayT, kFlagDefault);
}

bool flowerEarned(const platform::KeyValueStore& store, int route) {
  const HeroineKeys* keys = heroineKeys(route);
  return keys && store.getBool(keys->HanaF, kFlagDefault);
}

bool hiddenRouteCleared(const platform::KeyValueStore& store) {
  return store.getBool(kGRDDayF, kFlagDefault);
}

bool reminderScheduled(const platform::KeyValueStore& store) {
  // Any non-zero number counts as set; setMarker() writes 1.
  return store.getInt(kPushF, kMarkerDefault) != 0;
}

bool reviewRequested(const platform::KeyValueStore& store) {
  return store.getInt(kReviewInt, kMarkerDefault) != 0;
}

}  // namespace progress
