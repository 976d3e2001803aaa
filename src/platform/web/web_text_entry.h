// platform/web/web_text_entry.h — the phone's keyboard and IME for the game's text input. The page
// types into a hidden field (web/yamitsubaki-page.js) and hands what is composed or committed to the
// game, where it becomes the same SDL text events a desktop's IME sends.
#pragma once

namespace platform::web {

// Tells the page that the game takes text from its hidden field from now on.
void offerTextEntry();

}  // namespace platform::web
