// reading/resume_point.h — the place a day was left on, as the values that bring its page back: the
// route and row, the title's selection, the fade flags and the music that was live when the page was
// entered. The voice setting is left out: it lives only as long as the process.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/reading_store.h"
#include "scenario/entity_sheet.h"
#include "scenario/row_finder.h"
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
  // How its row was found in a book edited since, and what to tell the player of it: empty when the
  // page is as it was (or only moved with the rows around it).
  scenario::RowFound how = scenario::RowFound::Same;
  std::string notice;
};

// Taken just before a page's scene is loaded, so that loading it again from these values shows the page
// as it was entered. With a book (`book`, or else the one the story has loaded), its row's fingerprint
// is among them, so that the row is found again after the authors edit the book.
platform::ResumeValues captureResumePoint(const platform::Engine& engine,
                                          const scenario::Entity_Sheet* book = nullptr);

// The name of the fingerprint among the values; a point kept before there were fingerprints has none.
inline constexpr std::string_view kRowFingerprint = "row.fingerprint";

// Where the row the values name is in `book` now: none when they carry no fingerprint (the row is then
// the one at their position, as it always was) or it is not one; otherwise as scenario::findRow finds it.
// readResumePoint uses it; a save read back from its slot goes the same way.
std::optional<scenario::FoundRow> relocateResumeRow(const platform::ResumeValues& values,
                                                    const scenario::Entity_Sheet& book);

// The place the values name, or why they name none of `book`: a value missing or that does not parse,
// a route there is not, a row the route's sheet does not have (a sheet cut shorter since). Where the
// book was edited since, the row is found again by its fingerprint (relocateResumeRow).
std::variant<ResumePlace, std::string> readResumePoint(const platform::ResumeValues& values,
                                                       const scenario::Entity_Sheet& book);

// Puts the place back into the process state; the music is the caller's to start.
void restoreResumePoint(const ResumePlace& place, state::ProcessState& state);

}  // namespace reading
