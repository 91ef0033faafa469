// The application's exit notification: listeners that run once when the application quits,
// while its window and GL context still exist.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class ExitEvent {
 public:
  using Listener = std::function<void(int32_t exitCode)>;

  // Returns the id that `remove` takes. Ids are never reused.
  int32_t add(Listener listener);
  // Does nothing for an unknown id.
  void remove(int32_t id);
  int32_t size() const { return static_cast<int32_t>(listeners_.size()); }

  // Runs every listener once, in the order they were added; later calls do nothing. A listener
  // removed by an earlier one is skipped, one added meanwhile does not run. An error thrown by a
  // listener does not stop the others: the first one is raised again once all have run.
  void dispatch(int32_t exitCode);
  bool dispatched() const { return dispatched_; }

 private:
  struct Entry {
    int32_t id;
    Listener listener;
  };
  std::vector<std::shared_ptr<Entry>> listeners_;
  int32_t nextId_ = 1;
  bool dispatched_ = false;
};

}  // namespace platform
