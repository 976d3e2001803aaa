// scenario/route_entry.h — the first thing a route scene does: turn the title screen's selection into a
// route number, move to the chosen chapter's first row and recompute the chapter value from the row.
#pragma once

#include <string_view>

#include "state/main_statics.h"
#include "state/title_statics.h"

namespace scenario {

// Returns the route object to switch on, or an empty name when no route was chosen.
std::string_view enterRoute(state::MainStatics& main, state::TitleStatics& title);

}  // namespace scenario
