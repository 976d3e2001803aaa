// state/scene_names.h — the scenes of content/scenes/ by name, for whoever loads one: the story's
// screens, its route scenes and the start-up scene the settings name.
#pragma once

namespace state {

inline constexpr char kTitleScene[] = "Title";      // the title screen
inline constexpr char kLoaderScene[] = "Loader";    // passes on to the route scene of RootInt
inline constexpr char kOpeningScene[] = "Opening";  // the opening movie before the title
inline constexpr char kMovieScene[] = "MovieR";     // the movies between pages (PV)
inline constexpr char kGallaryScene[] = "Gallary";  // the gallery of event pictures
inline constexpr char kHanaScene[] = "Hana";        // the flower screen

// The route scenes: each heroine's own, and one for the prologue and the other routes.
inline constexpr char kMainMTRScene[] = "MainMTR";
inline constexpr char kMainMHMScene[] = "MainMHM";
inline constexpr char kMainMEKScene[] = "MainMEK";
inline constexpr char kMainAYMScene[] = "MainAYM";
inline constexpr char kMainNNNScene[] = "MainNNN";
inline constexpr char kMainElseScene[] = "MainElse";

}  // namespace state
