#include "app/exit_signals.h"

#include <pthread.h>

#include <cstdlib>
#include <utility>

namespace app {

// Under WebAssembly there are no signals to wait for and no thread to wait in: a run in node ends only
// by itself.
#ifdef __EMSCRIPTEN__
ExitSignals::ExitSignals() = default;
ExitSignals::~ExitSignals() = default;
void ExitSignals::wait() {}
#else
ExitSignals::ExitSignals() {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGINT);
  sigaddset(&signals_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
  waiter_ = std::thread([this] { wait(); });
}

ExitSignals::~ExitSignals() {
  bool waiting = false;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting = !ended_;
  }
  // Wakes the waiter, which sees it is stopping rather than asked to end the program.
  if (waiting) pthread_kill(waiter_.native_handle(), SIGTERM);
  waiter_.join();
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void ExitSignals::wait() {
  for (;;) {
    int signal = 0;
    if (sigwait(&signals_, &signal) != 0) continue;
    const std::lock_guard lock(mutex_);
    // Once the program is ending by itself, it writes what is pending on its way out; ending it here
    // would cut that short.
    if (stopping_ || ending_) {
      ended_ = true;
      return;
    }
    if (flush_) flush_();
    std::_Exit(128 + signal);
  }
}
#endif

ExitSignals::Flush::Flush(ExitSignals& signals, std::function<void()> flush) : signals_(signals) {
  const std::lock_guard lock(signals_.mutex_);
  signals_.flush_ = std::move(flush);
}

ExitSignals::Flush::~Flush() {
  const std::lock_guard lock(signals_.mutex_);
  signals_.flush_ = nullptr;
  signals_.ending_ = true;
}

}  // namespace app
