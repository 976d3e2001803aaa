// Where the desktop log goes by default: the user's data folder, never one relative to where the game
// happens to be started.
#include "platform/sdl/sdl_log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct LogPlace {
  const char* what;
  const char* xdgDataHome;
  const char* home;
  // The path expected, or nullopt where neither variable gives an absolute folder to put the log
  // in.
  std::optional<std::string> file;
};

class SdlLogFile : public testing::TestWithParam<LogPlace> {};

// Both variables come in as arguments, so the cases run the same whatever the environment of the
// machine holds.
TEST_P(SdlLogFile, IsInTheDataFolderOfAnAbsoluteVariable) {
  const LogPlace& c = GetParam();
  const auto file = platform::sdl::SdlLog::defaultFileFrom(c.xdgDataHome, c.home);
  if (!c.file) {
    EXPECT_FALSE(file) << file->string();
  } else {
    ASSERT_TRUE(file);
    EXPECT_EQ(file->string(), *c.file);
  }
}

// With "data" and "/home/a" the relative data folder is passed over and the path starts at
// /home/a/.local/share; with "data" and "." both are relative, so there is no path. An empty
// variable ends like a missing one.
INSTANTIATE_TEST_SUITE_P(
    Places, SdlLogFile,
    testing::Values(LogPlace{"DataHome", "/data", "/home/a", "/data/yamitsubaki/yamitsubaki.log"},
                    LogPlace{"Home", nullptr, "/home/a", "/home/a/.local/share/yamitsubaki/yamitsubaki.log"},
                    LogPlace{"RelativeDataHome", "data", "/home/a",
                             "/home/a/.local/share/yamitsubaki/yamitsubaki.log"},
                    LogPlace{"RelativeHome", nullptr, "home/a", std::nullopt},
                    LogPlace{"BothRelative", "data", ".", std::nullopt},
                    LogPlace{"EmptyHome", "", "", std::nullopt},
                    LogPlace{"Neither", nullptr, nullptr, std::nullopt}),
    [](const testing::TestParamInfo<LogPlace>& info) { return std::string(info.param.what); });

}  // namespace
