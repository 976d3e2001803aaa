// reading/reading_buttons.h — what the reading layer's buttons run their handlers on.
#pragma once

#include "platform/component.h"

namespace reading {

class ReadingButtons final : public platform::ComponentOf<ReadingButtons> {};

}  // namespace reading
