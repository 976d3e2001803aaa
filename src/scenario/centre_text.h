// scenario/centre_text.h — the displays that take the story text's place: centred white or black
// text, and the closing display.
#pragma once

#include <string>

#include "scenario/stage.h"

namespace scenario {

void showCentredWhiteText(const Stage& stage, std::u16string text);
void showCentredBlackText(const Stage& stage, std::u16string text);
void showClosingDisplay(const Stage& stage, std::u16string message);

}  // namespace scenario
