// reading/resume_point.h — the place a day was left on, as the values that bring its page back: the
// route and row, the title's selection, the fade flags and the music that was live when the page was
// entered. The voice setting is left out: it lives only as long as the process.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/reading_store.h"
#include "scenario/entity_sheet.h"
#include "state/fade_flags.h"
#include "state/main_statics.h"
#include "state/title_statics.h"

namespace platform {
class Engine;
}
namespace state {
struct ProcessState;
}

namespace reading {

// The music by its object's name: one the book's music numbers switch on (BGM01 …), or the title's own
// music where a page was reached with it still playing.
struct LiveMusic {
  std::string object;
  float volume = 1;
};

// A resume point read back, every value parsed and its page found in the book.
struct ResumePlace {
  int route = 0;
  int row = 0;
  state::TitleStatics title;
  state::FadeFlags fades;
  std::optional<LiveMusic> music;
};

// Taken just before a page's scene is loaded, so that loading it again from these values shows the page
// as it was entered.
platform::ResumeValues captureResumePoint(const platform::Engine& engine);

// The place the values name, or why they name none of `book`: a value missing or that does not parse,
// a route there is not, a row the route's sheet does not have (a sheet cut shorter since).
std::variant<ResumePlace, std::string> readResumePoint(const platform::ResumeValues& values,
                                                       const scenario::Entity_Sheet& book);

// Puts the place back into the process state; the music is the caller's to start.
void restoreResumePoint(const ResumePlace& place, state::ProcessState& state);

}  // namespace reading
