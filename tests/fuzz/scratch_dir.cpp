/*
 * Creates one temporary folder on first call; later calls share it.
 */
#include "fuzz/fuzz_targets.h"
#include "support/temp_dir.h"

namespace fuzz {

const std::filesystem::path& scratchDir() {
  static const testing_support::TempDir dir;
  return dir.path();
}

}  // namespace fuzz
