// tests/support/live_process.h — one of our executables run on pipes, for a test that writes its script
// and reads what it prints as it goes, then ends it with a signal.
#pragma once

#include <sys/types.h>

#include <string>

namespace testing_support {

class LiveProcess {
 public:
  // `commandLine` is a shell command; its standard error is dropped.
  explicit LiveProcess(const std::string& commandLine);
  ~LiveProcess();  // kills the program if it is still running
  LiveProcess(const LiveProcess&) = delete;
  LiveProcess& operator=(const LiveProcess&) = delete;

  void write(const std::string& text);
  // The next line of standard output, without its newline; empty when none came within 20 s.
  std::string readLine();
  // Sends `signal` and waits for the program to end: its wait status.
  int end(int signal);
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
};

}  // namespace testing_support
