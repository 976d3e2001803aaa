// scenario/tables/background_table.h — background names, the same for Haikei1 and Haikei2.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "scenario/tables/named_object.h"

namespace scenario {

// Pairs each background name a row can hold with its stage object. For numbered names the digits
// and the variant suffix carry over, so "bg03_2" gives "Haikei03_2", while "Sora2" and "bg" name
// their objects directly. A new background needs its own pair here, since no object name is built
// from the number.
inline constexpr auto kBackgrounds = std::to_array<NamedObject>({
    {"bg01", "Haikei01"},     {"bg02", "Haikei02"},
    {"bg03", "Haikei03"},     {"bg03_2", "Haikei03_2"},
    {"bg04", "Haikei04"},     {"bg05", "Haikei05"},
    {"bg06", "Haikei06"},     {"bg06_2", "Haikei06_2"},
    {"bg07", "Haikei07"},     {"bg08", "Haikei08"},
    {"bg09", "Haikei09"},     {"bg09_2", "Haikei09_2"},
    {"bg09_3", "Haikei09_3"}, {"bg10", "Haikei10"},
    {"bg11", "Haikei11"},

    {"bg11_2", "Haikei11_2"}, {"bg11_3", "Haikei11_3"},
    {"bg12", "Haikei12"},     {"bg12_2", "Haikei12_2"},
    {"bg13", "Haikei13"},     {"bg14", "Haikei14"},
    {"bg14_2", "Haikei14_2"}, {"bg15", "Haikei15"},
    {"bg16", "Haikei16"},     {"bg17", "Haikei17"},
    {"bg17_2", "Haikei17_2"}, {"bg18", "Haikei18"},
    {"bg19", "Haikei19"},     {"bg20", "Haikei20"},

    {"bg21", "Haikei21"},     {"bg22", "Haikei22"},
    {"bg23", "Haikei23"},     {"bg24", "Haikei24"},
    {"bg25", "Haikei25"},     {"bg26", "Haikei26"},
    {"bg26_2", "Haikei26_2"}, {"bg27", "Haikei27"},
    {"bg27_2", "Haikei27_2"}, {"bg28", "Haikei28"},
    {"bg28_2", "Haikei28_2"}, {"bg29", "Haikei29"},
    {"Sora2", "Sora2"},       {"bg", "bg"},
});

// Gives nullopt for a name not in the table. The returned view points at a string literal, so it
// stays valid after the call.
constexpr std::optional<std::string_view> backgroundObject(std::string_view name) {
  return findObject(kBackgrounds, name);
}

}  // namespace scenario
