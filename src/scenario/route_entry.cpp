#include "scenario/route_entry.h"

#include "scenario/chapter_rows.h"
#include "scenario/routes.h"

namespace scenario {

std::string_view enterRoute(state::MainStatics& main, state::TitleStatics& title) {
  std::string_view routeObject;
  if (title.ProBool) {
    main.RootInt = 0;
    routeObject = kRoutes[0].routeObject;
  } else if (int chosen = firstChosenRoute(title); chosen != 0) {
    main.RootInt = chosen;
    routeObject = kRoutes[static_cast<std::size_t>(chosen)].routeObject;
  }

  if (!isHeroineRoute(main.RootInt)) return routeObject;
  const Route& route = kRoutes[static_cast<std::size_t>(main.RootInt)];
  int& chapter = title.*route.chapter;
  // Only a fresh entry moves the row: every later page of the chapter keeps the row the controls set.
  if (main.I == 0 && chapter >= 2 && chapter <= 7)
    main.I = kChapterRows[static_cast<std::size_t>(main.RootInt)].start[static_cast<std::size_t>(chapter)];
  chapter = chapterOfRow(main.RootInt, main.I);
  return routeObject;
}

}  // namespace scenario
