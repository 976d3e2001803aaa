/*
 * Starts a shell command with its standard input and output on two pipes, then lets a test write
 * to it, read it line by line and end it. If a pipe cannot be made, the members stay at -1 and the
 * other methods do nothing.
 */
#include "support/live_process.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace testing_support {

LiveProcess::LiveProcess(const std::string& commandLine) {
  int script[2], out[2];
  if (pipe(script) != 0) return;
  if (pipe(out) != 0) {
    close(script[0]);
    close(script[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(script[0], 0);
    dup2(out[1], 1);
    // Were this end kept open here, the program would never see its input end.
    close(script[1]);
    close(out[0]);
    // `exec` replaces the shell, so pid_ is the program's own and signals reach it directly.
    execl("/bin/sh", "sh", "-c", ("exec " + commandLine + " 2>/dev/null").c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(script[0]);
  close(out[1]);
  in_ = script[1];
  out_ = out[0];
}

LiveProcess::~LiveProcess() {
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void LiveProcess::write(const std::string& text) {
  for (std::size_t done = 0; in_ >= 0 && done < text.size();) {
    const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string LiveProcess::readLine() {
  std::string line;
  char c = 0;
  pollfd waiting{out_, POLLIN, 0};
  while (out_ >= 0 && poll(&waiting, 1, 20000) == 1 && read(out_, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

int LiveProcess::end(int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Forgets the reaped process, so the destructor does not signal its number again.
  pid_ = -1;
  return status;
}

}  // namespace testing_support
