// Where the progress file goes on a desktop system, and where the installed content is found.
#include "game/store_location.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/param_names.h"
#include "support/temp_dir.h"

namespace {

// Checks two choices of path: where the progress file goes, from XDG_DATA_HOME and HOME, and where
// the content is found, from the place of the running program. The first is tried with values
// passed in directly and then once through the real environment, which ScopedEnv changes and
// restores. The second lays out small folder trees and asks for the content folder, expecting
// either the shared folder in the tree or the given fallback.
struct LocationCase {
  const char* xdgDataHome;  // null: unset
  const char* home;
  const char* path;  // empty: kept in memory
};

class StoreLocation : public testing::TestWithParam<LocationCase> {};

TEST_P(StoreLocation, FollowsTheDataHomeOrFallsBackToHome) {
  const LocationCase& c = GetParam();
  EXPECT_EQ(game::storePathFrom(c.xdgDataHome, c.home), std::filesystem::path(c.path));
}

// Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all lead to HOME, so
// "data/xdg" with "/home/ai" gives the path under /home/ai/.local/share. When HOME is unset or
// empty too, the path is empty.
INSTANTIATE_TEST_SUITE_P(
    Environments, StoreLocation,
    testing::Values(LocationCase{"/data/xdg", "/home/ai", "/data/xdg/yamitsubaki/progress.db"},
                    LocationCase{"/data/xdg", nullptr, "/data/xdg/yamitsubaki/progress.db"},
                    LocationCase{nullptr, "/home/ai", "/home/ai/.local/share/yamitsubaki/progress.db"},
                    LocationCase{"", "/home/ai", "/home/ai/.local/share/yamitsubaki/progress.db"},
                    LocationCase{"data/xdg", "/home/ai", "/home/ai/.local/share/yamitsubaki/progress.db"},
                    LocationCase{nullptr, nullptr, ""}, LocationCase{"data/xdg", nullptr, ""},
                    LocationCase{nullptr, "", ""}),
    [](const auto& info) {
      // Null is tested first, since the later tests read the first character. The relative XDG
      // value with an absolute HOME is named XdgRelative_HomeAbsolute; two cases with the same
      // pair of kinds would clash.
      auto kind = [](const char* value) {
        return value == nullptr ? "Unset"
               : *value == '\0' ? "Empty"
               : *value == '/'  ? "Absolute"
                                : "Relative";
      };
      return std::string("Xdg") + kind(info.param.xdgDataHome) + "_Home" + kind(info.param.home);
    });

// Sets or unsets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string, because the text getenv points to may change once
    // setenv or unsetenv is called.
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  // A copy would restore the variable a second time, perhaps after another test had changed it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  // Empty when the variable was not set, which is restored by unsetting it; a variable set to an
  // empty text is put back as such.
  std::optional<std::string> old_;
};

TEST(StoreLocation, ReadsTheProcessEnvironment) {
  ScopedEnv home("HOME", "/home/reader");
  {
    // The inner block ends before the second XDG_DATA_HOME object is made, so each one restores
    // the variable before the next records it.
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(game::defaultStorePath(), "/srv/data/yamitsubaki/progress.db");
  }
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(game::defaultStorePath(), "/home/reader/.local/share/yamitsubaki/progress.db");
}

// A folder tree of the given files (each written with "{}"), and where a program in it is.
struct ContentCase {
  const char* name;
  std::vector<const char*> files;
  const char* executable;
  const char* content;  // below the tree; empty: the fallback
};

class InstalledContent : public testing::TestWithParam<ContentCase> {};

TEST_P(InstalledContent, IsFoundBesideTheProgramOrFallsBack) {
  const ContentCase& c = GetParam();
  testing_support::TempDir tree;
  for (const char* file : c.files) {
    std::filesystem::create_directories((tree.path() / file).parent_path());
    testing_support::writeFile(tree.path() / file, "{}");
  }
  // This folder need not exist: the test compares paths and reads nothing from it.
  const std::filesystem::path fallback = "/checkout/content";
  const std::filesystem::path expected = *c.content == '\0' ? fallback : tree.path() / c.content;
  EXPECT_EQ(game::contentDirFor(tree.path() / c.executable, fallback), expected);
}

// The shared folder is taken when the program lies in a folder named bin and share/yamitsubaki
// beside that folder holds settings.json as a file. Each of the last three cases breaks one of
// these conditions. In the last, writing settings.json/x turns settings.json into a folder, so a
// check for mere existence would wrongly accept it.
INSTANTIATE_TEST_SUITE_P(
    Layouts, InstalledContent,
    testing::Values(
        ContentCase{"Installed",
                    {"usr/bin/yamitsubaki", "usr/share/yamitsubaki/settings.json"},
                    "usr/bin/yamitsubaki",
                    "usr/share/yamitsubaki"},
        ContentCase{"AnyPrefix",
                    {"opt/vn/bin/yamitsubaki-book", "opt/vn/share/yamitsubaki/settings.json"},
                    "opt/vn/bin/yamitsubaki-book",
                    "opt/vn/share/yamitsubaki"},
        // A build folder has no share/ of its own: its programs use the content next to the sources.
        ContentCase{"BuildFolder", {"build/app/yamitsubaki"}, "build/app/yamitsubaki", ""},
        ContentCase{"ShareBesideANonBinFolder",
                    {"build/app/yamitsubaki", "build/share/yamitsubaki/settings.json"},
                    "build/app/yamitsubaki",
                    ""},
        ContentCase{"InstalledWithoutSettings",
                    {"usr/bin/yamitsubaki", "usr/share/yamitsubaki/scenes/Title.json"},
                    "usr/bin/yamitsubaki",
                    ""},
        ContentCase{"SettingsIsAFolder",
                    {"usr/bin/yamitsubaki", "usr/share/yamitsubaki/settings.json/x"},
                    "usr/bin/yamitsubaki",
                    ""}),
    [](const auto& info) { return testing_support::paramName(info.param.name); });

}  // namespace
