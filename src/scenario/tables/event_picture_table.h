// scenario/tables/event_picture_table.h — event pictures (CGs) of the five heroine routes. A name "cgNN…"
// switches on the field "cg" + route code + "NN…"; the prologue and routes 6 to 8 have none.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "scenario/tables/picture_field.h"

namespace scenario {

// One line per picture number, with its variants.
// clang-format off
inline constexpr auto kMTRPictures = std::to_array<std::string_view>({
    "cg01",
    "cg02",
    "cg03", "cg03_2",
    "cg04", "cg04_2", "cg04_3", "cg04_4",
    "cg05", "cg05_2", "cg05_3", "cg05_4", "cg05_5", "cg05_6", "cg05_7", "cg05_8", "cg05_9", "cg05_12",
    "cg06", "cg06_2", "cg06_3", "cg06_4", "cg06_5",
    "cg07", "cg07_2", "cg07_3", "cg07_4", "cg07_5",
    "cg08", "cg08_2", "cg08_3",
    "cg09", "cg09_2",
});

inline constexpr auto kMHMPictures = std::to_array<std::string_view>({
    "cg01",
    "cg02", "cg02_2",
    "cg03",
    "cg04", "cg04_2",
    "cg05",
    "cg06", "cg06_2", "cg06_3",
    "cg07", "cg07_2",
});

inline constexpr auto kMEKPictures = std::to_array<std::string_view>({
    "cg01", "cg01_2", "cg01_3",
    "cg02",
    "cg03",
    "cg04", "cg04_2", "cg04_3", "cg04_4",
    "cg05", "cg05_2", "cg05_3", "cg05_4", "cg05_5",
});

inline constexpr auto kAYMPictures = std::to_array<std::string_view>({
    "cg01",
    "cg02",
    "cg03", "cg03_2", "cg03_3",
});

inline constexpr auto kNNNPictures = std::to_array<std::string_view>({
    "cg01",
    "cg02", "cg02_2", "cg02_3", "cg02_4", "cg02_5", "cg02_6", "cg02_7",
    "cg03", "cg03_2", "cg03_3",
    "cg04",
    "cg05",
    "cg06", "cg06_2",
    "cg07", "cg07_2",
    "cg08", "cg08_2",
});
// clang-format on

struct RoutePictures {
  std::string_view code;
  std::span<const std::string_view> haikei1;
  std::span<const std::string_view> haikei2;
};

// By route number. Matsuri's Haikei2 knows only her pictures up to "cg05_12".
inline constexpr std::array<RoutePictures, 9> kEventPictures = {{
    {},
    {"MTR", kMTRPictures, std::span(kMTRPictures).first<18>()},
    {"MHM", kMHMPictures, kMHMPictures},
    {"MEK", kMEKPictures, kMEKPictures},
    {"AYM", kAYMPictures, kAYMPictures},
    {"NNN", kNNNPictures, kNNNPictures},
    {},
    {},
    {},
}};

inline std::optional<std::string> eventPictureObject(int route, std::string_view name, PictureField field) {
  if (route < 0 || route >= static_cast<int>(kEventPictures.size())) return std::nullopt;
  const RoutePictures& pictures = kEventPictures[route];
  for (std::string_view known : field == PictureField::Haikei1 ? pictures.haikei1 : pictures.haikei2) {
    if (known == name) return "cg" + std::string(pictures.code) + std::string(name.substr(2));
  }
  return std::nullopt;
}

}  // namespace scenario
