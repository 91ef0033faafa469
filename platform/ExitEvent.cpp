/*
 * Keeps exit listeners in the order they were added and runs them in one round, carrying on past
 * those that throw. Listeners may add, remove or call fail during that round.
 */
#include "platform/ExitEvent.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace platform {

int32_t ExitEvent::add(Listener listener) {
  int32_t id = nextId_++;
  listeners_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
  return id;
}

void ExitEvent::remove(int32_t id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e->id == id; });
  if (it != listeners_.end()) listeners_.erase(it);
}

bool ExitEvent::dispatch(int32_t exitCode) {
  if (dispatched_) return !failed_;
  // Set before any listener runs, so a listener that calls dispatch gets an answer instead of
  // starting a second round.
  dispatched_ = true;
  // The copied pointers keep an entry alive even when its listener removes itself.
  std::vector<std::shared_ptr<Entry>> present = listeners_;
  for (const auto& entry : present) {
    bool stillThere = std::find(listeners_.begin(), listeners_.end(), entry) != listeners_.end();
    if (!stillThere || !entry->listener) continue;
    // The program is on its way out: a failure is reported and the exit goes on.
    try {
      entry->listener(exitCode);
    } catch (const std::exception& e) {
      failed_ = true;
      std::fprintf(stderr, "An exit listener failed: %s\n", e.what());
    } catch (...) {
      failed_ = true;
      std::fprintf(stderr, "An exit listener failed\n");
    }
  }
  std::fflush(stderr);
  return !failed_;
}

}  // namespace platform
