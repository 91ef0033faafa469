#include "platform/ExitEvent.hpp"

#include <algorithm>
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

void ExitEvent::dispatch(int32_t exitCode) {
  if (dispatched_) return;
  dispatched_ = true;
  std::vector<std::shared_ptr<Entry>> present = listeners_;
  std::exception_ptr first;
  for (const auto& entry : present) {
    bool stillThere = std::find(listeners_.begin(), listeners_.end(), entry) != listeners_.end();
    if (!stillThere || !entry->listener) continue;
    try {
      entry->listener(exitCode);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace platform
