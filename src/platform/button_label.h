// platform/button_label.h — the words a button shows, for those who hear the screen instead of seeing it.
#pragma once

#include <string>

namespace platform {

class GameObject;

// The label authored on its button, else its own text, else the first text shown within it, in tree order; a
// button of a picture alone is known by its object's name.
std::u16string buttonLabel(const GameObject& button);

}  // namespace platform
