// scenario/tables/picture_field.h — the two picture fields of a row; a few tables answer them differently.
#pragma once

namespace scenario {

enum class PictureField { Haikei1, Haikei2 };

}  // namespace scenario
