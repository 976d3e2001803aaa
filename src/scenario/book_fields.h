// scenario/book_fields.h — the 18 fields of a row by name and type, in their authored order: the one
// table the book loader, the exporter and the checker share.
#pragma once

#include <array>
#include <string_view>
#include <variant>

#include "scenario/entity_sheet.h"

namespace scenario {

struct BookField {
  std::string_view name;
  std::variant<int Param::*, std::string Param::*> member;
};

inline const std::array<BookField, 18> kBookFields = {{
    {"Index", &Param::Index},
    {"MainText", &Param::MainText},
    {"Haikei1", &Param::Haikei1},
    {"Haikei2", &Param::Haikei2},
    {"HFade1", &Param::HFade1},
    {"HFade2", &Param::HFade2},
    {"Kyara1", &Param::Kyara1},
    {"Kyara2", &Param::Kyara2},
    {"KFade1", &Param::KFade1},
    {"KFade2", &Param::KFade2},
    {"BGM", &Param::BGM},
    {"BFade", &Param::BFade},
    {"SE", &Param::SE},
    {"Voice", &Param::Voice},
    {"ManageScene", &Param::ManageScene},
    {"Sentaku1", &Param::Sentaku1},
    {"Sentaku2", &Param::Sentaku2},
    {"Else", &Param::Else},
}};

}  // namespace scenario
