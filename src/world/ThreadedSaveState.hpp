// What a ThreadedSave holds: only the files that start a threaded save include this.
#pragma once

#include <future>

#include "world/ThreadedSave.hpp"

namespace varnel {

struct ThreadedSave::State {
  std::future<void> write;
};

}  // namespace varnel
