// progress/progress.h — what the player has reached, read and written through the progress store.
#pragma once

#include "platform/key_value_store.h"
#include "platform/log.h"

namespace progress {

// Every writer saves before it returns. When the store cannot make a change durable yet the writer logs
// what is waiting and carries on: the store keeps the value and writes it at its next chance, and the
// player is never stopped over it. (The store logs its own reason as well; this line says what waits.)

// "Save1" to "Save4" (n = 1 to 4): a heroine route's chapter value steps from exactly n to n + 1, so
// replaying an early chapter never lowers it and a later chapter's save row never skips ahead; the test
// is made again against the file when the value is written.
void chapterStep(platform::KeyValueStore& store, platform::Log& log, int route, int n);
// "Save5": the heroine route's true ending; written only the first time.
void markTrueEnding(platform::KeyValueStore& store, platform::Log& log, int route);
// "Save6": the heroine route's flower, written only the first time; in route 8 the hidden route is
// marked completed, every time.
void markFlower(platform::KeyValueStore& store, platform::Log& log, int route);
// Every day, true ending and flower of every heroine and the hidden route, with one save.
void completeEverything(platform::KeyValueStore& store, platform::Log& log);
// Back to a fresh installation; durable without a save.
void deleteEverything(platform::KeyValueStore& store, platform::Log& log);
// The title screen's one-time markers.
void markReminderScheduled(platform::KeyValueStore& store, platform::Log& log);
void markReviewRequested(platform::KeyValueStore& store, platform::Log& log);

// The stored chapter value of a heroine route, unchecked (readers compare against thresholds); 1 for
// any other route.
int chapterUnlocked(const platform::KeyValueStore& store, int route);
bool trueEndingReached(const platform::KeyValueStore& store, int route);
bool flowerEarned(const platform::KeyValueStore& store, int route);
bool hiddenRouteCleared(const platform::KeyValueStore& store);
bool reminderScheduled(const platform::KeyValueStore& store);
bool reviewRequested(const platform::KeyValueStore& store);

}  // namespace progress
