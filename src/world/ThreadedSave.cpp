/*
 * Forwards calls to the shared future; a handle with no state or a spent future counts as ended.
 */
#include "world/ThreadedSave.hpp"

#include <chrono>
#include <future>
#include <memory>
#include <utility>

#include "world/ThreadedSaveState.hpp"

namespace varnel {

ThreadedSave::ThreadedSave() = default;

ThreadedSave::ThreadedSave(std::shared_ptr<State> state) : state_(std::move(state)) {}

void ThreadedSave::get() {
  // The future's get() leaves it invalid, so a second call, from any copy, returns without the
  // error.
  if (state_ && state_->write.valid()) state_->write.get();
}

void ThreadedSave::wait() const {
  if (state_ && state_->write.valid()) state_->write.wait();
}

bool ThreadedSave::ready() const {
  return !state_ || !state_->write.valid() ||
         state_->write.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace varnel
