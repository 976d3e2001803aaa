// reading/reading_pace.h — how fast skip and auto-reading turn pages: the player's preferences for
// them, kept apart from the story's own timing so that neither changes what a page does when unused.
#pragma once

namespace reading {

struct ReadingPace {
  // Skip turns a page this long after the page's text is complete (game time).
  double skipPageSeconds = 0.05;
  // Skip goes past pages not read before too, instead of stopping at the first of them.
  bool skipUnread = false;
  // Auto-reading waits this long after the reveal and the voice line have ended, plus the second
  // term for each letter of the page's text.
  double autoDelaySeconds = 1.0;
  double autoDelayPerLetterSeconds = 0.04;
};

}  // namespace reading
