// app/exit_signals.h — SIGINT and SIGTERM end the program only once what must be kept is written.
#pragma once

#include <csignal>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

class ExitSignals {
 public:
  // From here on SIGINT and SIGTERM reach one waiting thread instead of killing the process where it
  // stands. Make it before any other thread starts, so that none of them takes the signals instead.
  ExitSignals();
  ~ExitSignals();
  ExitSignals(const ExitSignals&) = delete;
  ExitSignals& operator=(const ExitSignals&) = delete;

  // While one lives, a signal runs `flush` (after whatever store call is under way) and then ends the
  // process with status 128 + the signal's number. Once it is gone the program is taken to be ending
  // by itself, and a signal no longer cuts that short.
  class Flush {
   public:
    Flush(ExitSignals& signals, std::function<void()> flush);
    ~Flush();
    Flush(const Flush&) = delete;
    Flush& operator=(const Flush&) = delete;

   private:
    ExitSignals& signals_;
  };

 private:
  void wait();

  std::mutex mutex_;
  std::function<void()> flush_;
  bool ending_ = false;  // a Flush has come and gone
#ifndef __EMSCRIPTEN__
  sigset_t signals_{};
  sigset_t previous_{};
  bool stopping_ = false;
  bool ended_ = false;  // the waiter has returned
  std::thread waiter_;
#endif
};

}  // namespace app
