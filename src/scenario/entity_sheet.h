// scenario/entity_sheet.h — the scenario book under the story engine's names; the type itself is plain
// data of state/, so that the process state can hold it.
#pragma once

#include "state/entity_sheet.h"

namespace scenario {

using Entity_Sheet = state::Entity_Sheet;
using Param = Entity_Sheet::Param;
using Sheet = Entity_Sheet::Sheet;

}  // namespace scenario
