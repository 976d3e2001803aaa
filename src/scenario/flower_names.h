// scenario/flower_names.h — the flower of each heroine route, shown on the prologue's flower panel.
#pragma once

#include <array>
#include <string_view>

#include "title/title_statics.h"

namespace scenario {

struct FlowerName {
  int title::TitleStatics::*chapter;
  std::string_view name;
};

// Tested in this order; the first route whose chapter value is exactly 1 names the flower.
inline constexpr std::array<FlowerName, 5> kFlowerNames = {{
    {&title::TitleStatics::MTRInt, "マツリカ"},
    {&title::TitleStatics::MHMInt, "アジサイ"},
    {&title::TitleStatics::MEKInt, "アイビー"},
    {&title::TitleStatics::AYMInt, "スイセン"},
    {&title::TitleStatics::NNNInt, "アネモネ"},
}};

}  // namespace scenario
