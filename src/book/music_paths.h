// book/music_paths.h — the music a reader hears along every path from every chapter start. Music
// outlives a page only through the BGM player, and the first music that starts keeps the player until
// BFade "M" ends it: music named while another is live, even one faded out to silence, never starts.
#pragma once

#include "book/problem_list.h"
#include "scenario/entity_sheet.h"

namespace book {

// Warns, once per row, where a row's music cannot start on some path: the music before it was faded
// out and never ended, another one still plays, or the row ends its own music with "M".
void checkMusic(const scenario::Entity_Sheet& book, ProblemList& problems);

}  // namespace book
