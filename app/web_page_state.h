// app/web_page_state.h — for the browser tests: what the page shows, in the words of the runner's dump
// (the scene, the row, the objects on, their texts and typewriters, the positions moved), and how the
// page is laid out for the window's shape, each as one JSON object.
#pragma once

#include <string>

namespace app {

class WindowGame;

std::string pageState(WindowGame& game);
// {"upright": bool, "page": [w, h] (canvas units), "cssPerUnit": CSS pixels per page unit, "parts":
// {"text": {"scale": [x, y], "offset": [x, y], "letters": s}, …}} for the parts of the frame on.
std::string pageLayout(WindowGame& game);

}  // namespace app
