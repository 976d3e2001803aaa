// A settings.json as the game reads it at its start.
#include "fuzz/fuzz_targets.h"
#include "platform/content_error.h"
#include "state/settings.h"
#include "support/files.h"

namespace fuzz {

void settings(std::string_view bytes) {
  const std::filesystem::path file = scratchDir() / "settings.json";
  testing_support::writeFile(file, bytes);
  try {
    state::Settings read = state::loadSettings(file);
    if (read.clearPassword.empty()) throw Finding("settings read without a clear password");
  } catch (const platform::ContentError&) {
  }
}

}  // namespace fuzz
