// The unit tests under node: those that start processes are always left out (tests/CMakeLists.txt
// lists them), whatever --gtest_filter asks for.
#include <gtest/gtest.h>

#include <string>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string filter = GTEST_FLAG_GET(filter);
  filter += filter.find('-') == std::string::npos ? "-" : ":";
  GTEST_FLAG_SET(filter, filter + YAMI_NATIVE_ONLY_TESTS);
  return RUN_ALL_TESTS();
}
