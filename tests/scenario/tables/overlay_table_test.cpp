// Overlay names: one variant per picture field, differing in the logo and the fourth notice.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "scenario/tables/overlay_table.h"

namespace {

using scenario::overlayObject;
using scenario::PictureField;

// Checks that an overlay name is looked up per picture field. The first test asks overlayObject
// for each name in Haikei1 and in Haikei2, and the second walks kOverlays to hold the plain
// entries to one rule. The fields disagree on two names that share an object: "rogo" gives
// Prologue04 in Haikei1 only, and "okotowari4" gives it in Haikei2 only.
struct OverlayCase {
  std::string_view name;
  std::optional<std::string_view> inHaikei1;
  std::optional<std::string_view> inHaikei2;
};

// "f10" and "ic6" sit just past the last valid number of their series. "Prologue04" is an object
// name and must not work as an overlay name.
TEST(OverlayTable, EachFieldUsesItsOwnVariant) {
  const OverlayCase cases[] = {
      {"rogo", "Prologue04", std::nullopt},
      {"okotowari4", std::nullopt, "Prologue04"},
      {"okotowari1", "Prologue01", "Prologue01"},
      {"okotowari3", "Prologue03", "Prologue03"},
      {"f1", "f1", "f1"},
      {"f9", "f9", "f9"},
      {"f10", std::nullopt, std::nullopt},
      {"f0", std::nullopt, std::nullopt},
      {"ic1", "ic1", "ic1"},
      {"ic5", "ic5", "ic5"},
      {"ic6", std::nullopt, std::nullopt},
      {"kuro", "kuro", "kuro"},
      {"siro", "siro", "siro"},
      {"aka", "aka", "aka"},
      {"blood1", "blood1", "blood1"},
      {"blood3", "blood3", "blood3"},
      {"blood4", std::nullopt, std::nullopt},
      {"Kuro", std::nullopt, std::nullopt},
      {"Rogo", std::nullopt, std::nullopt},
      {"okotowari5", std::nullopt, std::nullopt},
      {"Prologue04", std::nullopt, std::nullopt},
      {"bg01", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const OverlayCase& c : cases) {
    EXPECT_EQ(overlayObject(c.name, PictureField::Haikei1), c.inHaikei1) << '"' << c.name << "\" in Haikei1";
    EXPECT_EQ(overlayObject(c.name, PictureField::Haikei2), c.inHaikei2) << '"' << c.name << "\" in Haikei2";
  }
}

// Apart from the notices and the logo, an overlay name is the name of its object.
TEST(OverlayTable, PlainOverlaysSwitchOnTheObjectOfTheirOwnName) {
  for (const scenario::OverlayEntry& entry : scenario::kOverlays) {
    // The object is tested, not the name, because the logo and the notices have unlike names but
    // all switch on a "Prologue" object.
    if (entry.object.starts_with("Prologue")) continue;
    EXPECT_EQ(entry.object, entry.name);
    EXPECT_EQ(entry.fields, scenario::OverlayFields::Both) << entry.name;
  }
}

}  // namespace
