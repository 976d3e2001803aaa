// Every input kept for a fuzz target, its seeds and the inputs that once made it fail, run through the
// target as the fuzzer runs it: what was fixed stays fixed, in every build the tests run in.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "support/files.h"

namespace {

std::vector<std::filesystem::path> inputsOf(const std::string& target) {
  std::vector<std::filesystem::path> files;
  for (const char* kind : {"corpus", "regressions"}) {
    const std::filesystem::path dir = fuzz::inputsDir() / kind / target;
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzInputs : public testing::TestWithParam<fuzz::NamedTarget> {};

TEST_P(FuzzInputs, RunCleanThroughTheirTarget) {
  const fuzz::NamedTarget& target = GetParam();
  const auto files = inputsOf(target.name);
  ASSERT_FALSE(files.empty()) << "no seeds for " << target.name;
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const std::string bytes = testing_support::readFile(file);
    try {
      target.run(bytes);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, testing::ValuesIn(fuzz::kTargets),
                         [](const testing::TestParamInfo<fuzz::NamedTarget>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
