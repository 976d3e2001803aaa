// scenario/centre_text.h — the displays that take the story text's place: centred white or black
// text, and the closing display.
#pragma once

#include <string>

#include "platform/stage.h"

namespace scenario {

void showCentredWhiteText(const platform::Stage& stage, std::u16string text);
void showCentredBlackText(const platform::Stage& stage, std::u16string text);
void showClosingDisplay(const platform::Stage& stage, std::u16string message);

}  // namespace scenario
