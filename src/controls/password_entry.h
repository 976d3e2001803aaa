// controls/password_entry.h — the enter button of the password panel, which opens the hidden route.
#pragma once

#include "controls/btn.h"

namespace controls {

// Pressed on the title screen, where no route is chosen yet: a correct password is the only selection
// and the hidden route starts at once, without the title's fade-out.
void GRDScene(BTN& button);

}  // namespace controls
