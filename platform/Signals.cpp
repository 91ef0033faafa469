#include "platform/Signals.hpp"

#include <signal.h>

#include <atomic>

#include "platform/StaticReset.hpp"

namespace platform {

namespace signals_detail {

std::atomic<bool> gRequested{false};
std::atomic<int> gSignal{0};
std::atomic<bool> gInstalled{false};

void onQuitSignal(int sig) {
  gSignal.store(sig);
  gRequested.store(true);
}

void setHandler(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, nullptr);
}

}  // namespace signals_detail

void Signals::install() {
  using namespace signals_detail;
  if (gInstalled.exchange(true)) return;
  static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
  // SA_RESETHAND: the handler runs once, after that the signal has its usual effect again. No
  // SA_RESTART: a blocking wait on the main thread hears of the request.
  for (int sig : {SIGTERM, SIGINT}) setHandler(sig, onQuitSignal, SA_RESETHAND);
}

bool Signals::installed() { return signals_detail::gInstalled.load(); }

bool Signals::quitRequested() { return signals_detail::gRequested.load(); }

int Signals::requestingSignal() { return signals_detail::gSignal.load(); }

void Signals::requestQuit() { signals_detail::gRequested.store(true); }

void Signals::reset() {
  using namespace signals_detail;
  if (gInstalled.exchange(false)) {
    for (int sig : {SIGTERM, SIGINT}) setHandler(sig, SIG_DFL, 0);
  }
  gRequested.store(false);
  gSignal.store(0);
}
VARNEL_RESET_STATICS(Signals::reset);

}  // namespace platform
