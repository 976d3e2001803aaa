// Where the progress file goes on a desktop system.
#include "game/store_location.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

// The two values as getenv() would return them, so null and the empty string are different cases.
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

// An absolute data home wins, even with no home set. One that is unset, empty or relative is
// passed over for the home directory, and with no home either the result is the empty path.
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
      // Null is tested first, before the pointer is read. The eight rows give distinct names, such
      // as "XdgAbsolute_HomeUnset".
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
  // The old value is copied before the change, because the pointer from getenv() need not stay
  // valid after setenv(). A null value unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // An empty optional means the variable was not set before, which is different from having been
  // set to an empty string.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  // A copy would put the old value back a second time, at the end of its own scope.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(StoreLocation, ReadsTheProcessEnvironment) {
  // Stays in force for the whole test, so the fallback result does not depend on the machine.
  ScopedEnv home("HOME", "/home/reader");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(game::defaultStorePath(), "/srv/data/yamitsubaki/progress.db");
  }
  // Unset explicitly, since the inner guard has just put back whatever the real environment held.
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(game::defaultStorePath(), "/home/reader/.local/share/yamitsubaki/progress.db");
}

}  // namespace
