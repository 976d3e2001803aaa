#include "support/long_run.h"

#include <fstream>

namespace testing_support {
namespace {

// VmRSS of /proc/PID/status, in kB; -1 when it cannot be read.
long residentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

FixtureBook longRunBook() {
  return FixtureBook(1200)
      .row(6, 1100, {{"MainText", "長い夜の一ページ目。"}})
      .row(6, 1101, {{"MainText", "二ページ目。"}});
}

bool sanitizersOn() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

ResidentMemory residentMemoryOver(LiveProcess& process, const std::string& round, long rounds,
                                  long firstRounds, long roundsPerDump) {
  ResidentMemory memory;
  std::string batch;
  for (long k = 0; k < roundsPerDump; ++k) batch += round;
  batch += "dump\n";
  // A script file read through a C stream waits for a whole block of the pipe, or its end, before it
  // hands on a line: comments behind the dump fill the block.
  for (int k = 0; k < 16; ++k) batch += "#" + std::string(1023, ' ') + "\n";
  for (long done = 0; done < rounds; done += roundsPerDump) {
    process.write(batch);
    memory.lastDump = process.readLine();
    if (memory.lastDump.empty()) return memory;
    if (done + roundsPerDump == firstRounds) memory.afterFirst = residentKilobytes(process.pid());
  }
  memory.atEnd = residentKilobytes(process.pid());
  return memory;
}

}  // namespace testing_support
