// What a ThreadedSave holds: only the files that start a threaded save include this.
#pragma once

#include <future>
#include <memory>
#include <utility>

#include "world/ThreadedSave.hpp"

namespace varnel {

struct ThreadedSave::State {
  std::future<void> write;
};

// The handle of a write submitted to the save thread.
inline ThreadedSave threadedSaveOf(std::future<void> write) {
  return ThreadedSave(std::make_shared<ThreadedSave::State>(ThreadedSave::State{std::move(write)}));
}

}  // namespace varnel
