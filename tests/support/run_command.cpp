/*
 * Runs a command with its output redirected to scratch files, waits for it to end, then reads them
 * back.
 */
#include "support/run_command.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/files.h"
#include "support/temp_dir.h"

namespace testing_support {

CommandRun runCommand(const std::string& commandLine, ErrorOutput errors) {
  TempDir scratch;
  const auto out = scratch.path() / "out.txt";
  const auto err = scratch.path() / "err.txt";
  std::string command = commandLine + " >" + out.string();
  switch (errors) {
    case ErrorOutput::Merged:
      // Must follow the redirection of standard output, or errors would go to the caller's output
      // instead of the file.
      command += " 2>&1";
      break;
    case ErrorOutput::Apart:
      command += " 2>" + err.string();
      break;
    case ErrorOutput::Dropped:
      command += " 2>/dev/null";
      break;
  }
  const int raw = std::system(command.c_str());
  CommandRun run;
  // A command ended by a signal has no exit status and gives -1, as does a failed system call.
  run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = readFile(out);
  if (errors == ErrorOutput::Apart) run.err = readFile(err);
  return run;
}

}  // namespace testing_support
