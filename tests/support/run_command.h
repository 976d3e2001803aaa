// tests/support/run_command.h — one of our executables run through the shell, with what it printed.
#pragma once

#include <string>

namespace testing_support {

// Where the program's standard error goes.
enum class ErrorOutput {
  Merged,  // into `out`, in the order the two were written
  Apart,   // into `err`
  Dropped,
};

struct CommandRun {
  int status = -1;  // the exit status; -1 when the program did not exit by itself
  std::string out;  // standard output
  std::string err;  // standard error, when kept apart
};

// `commandLine` is a shell command, such as "env X=1 /path/to/program --flag"; its output goes to files
// of a folder of its own, so that the program never waits on a full pipe.
CommandRun runCommand(const std::string& commandLine, ErrorOutput errors = ErrorOutput::Merged);

}  // namespace testing_support
