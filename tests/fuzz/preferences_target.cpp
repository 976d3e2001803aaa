// A preferences.json as the game finds it at its start: read, saved, and read again, which must give what
// was saved. A file taken to be damaged must have been moved aside, never lost.
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_targets.h"
#include "platform/headless/recording_log.h"
#include "reading/preferences_file.h"
#include "support/files.h"

namespace fuzz {

void preferences(std::string_view bytes) {
  const std::filesystem::path dir = scratchDir() / "preferences";
  std::filesystem::remove_all(dir);  // and what an earlier input had moved aside
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "preferences.json";
  testing_support::writeFile(file, bytes);
  platform::headless::RecordingLog log;

  reading::PreferencesFile first(file, log);
  const reading::Preferences read = first.load();
  const std::filesystem::path aside = dir / "preferences.json.damaged";
  if (std::filesystem::exists(aside) ? testing_support::readFile(aside) != bytes
                                     : !std::filesystem::exists(file))
    throw Finding("a damaged preferences file was not kept as it was");
  if (!std::filesystem::exists(aside) && !log.lines().empty())
    throw Finding("preferences read with a complaint: " + log.lines().front());

  first.save(read);
  const reading::Preferences again = reading::PreferencesFile(file, log).load();
  if (reading::toJson(again) != reading::toJson(read))
    throw Finding("preferences saved are not read back: " + reading::toJson(read).dump() + " became " +
                  reading::toJson(again).dump());
}

}  // namespace fuzz
