// scenario/flower_names.h — the flower of each heroine route, shown on the prologue's flower panel.
#pragma once

#include <array>
#include <string_view>

#include "state/title_statics.h"

namespace scenario {

struct FlowerName {
  int state::TitleStatics::*chapter;
  std::string_view name;
};

// Tested in this order; the first route whose chapter value is exactly 1 names the flower.
inline constexpr std::array<FlowerName, 5> kFlowerNames = {{
    {&state::TitleStatics::MTRInt, "マツリカ"},
    {&state::TitleStatics::MHMInt, "アジサイ"},
    {&state::TitleStatics::MEKInt, "アイビー"},
    {&state::TitleStatics::AYMInt, "スイセン"},
    {&state::TitleStatics::NNNInt, "アネモネ"},
}};

}  // namespace scenario
