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

  // Runs every listener once, in the order they were added; later calls do nothing and return
  // what the first one returned. A listener removed by an earlier one is skipped, one added
  // meanwhile does not run. A listener fails by raising (its error is written to standard error
  // as one line) or by calling `fail`; either way the others still run, and the result is false.
  // True when every listener succeeded.
  bool dispatch(int32_t exitCode);
  bool dispatched() const { return dispatched_; }
  // For a listener that failed and has said so itself: the dispatch then ends in failure.
  void fail() { failed_ = true; }

 private:
  struct Entry {
    int32_t id;
    Listener listener;
  };
  std::vector<std::shared_ptr<Entry>> listeners_;
  int32_t nextId_ = 1;
  bool dispatched_ = false;
  bool failed_ = false;
};

}  // namespace platform
