// The one list of resets for mutable static state (caches, hooks, settings held in statics).
//
// Each class with static state registers its reset once, next to the state, in its .cpp file:
//
//   VARNEL_RESET_STATICS(BlockData::reset);
//
// The test main runs every registered reset before each test, so a test that changes a static
// can no longer leak the change into the next. The program itself never calls `resetAll`.
#pragma once

#include <string>
#include <vector>

namespace platform {

class StaticReset {
 public:
  using Function = void (*)();

  // Adds `reset` (under `name`, for diagnostics) to what `resetAll` runs.
  struct Registration {
    Registration(const char* name, Function reset);
  };

  // Runs every registered reset, in the order they registered.
  static void resetAll();
  // The names of the registered resets, in that order.
  static std::vector<std::string> names();
};

}  // namespace platform

// A name no other file of a unity batch can take: `base` joined to the translation unit's counter.
#define VARNEL_UNIQUE_NAME(base) VARNEL_UNIQUE_NAME_JOIN(base, __COUNTER__)
#define VARNEL_UNIQUE_NAME_JOIN(base, n) VARNEL_UNIQUE_NAME_PASTE(base, n)
#define VARNEL_UNIQUE_NAME_PASTE(base, n) base##n

// Registers `function` (a `void()` function or captureless lambda) as a reset of static state.
// Write it at namespace scope in the .cpp file that defines the state.
#define VARNEL_RESET_STATICS(function)                                                                        \
  [[maybe_unused]] static const ::platform::StaticReset::Registration VARNEL_UNIQUE_NAME(varnelStaticReset_)( \
      #function, function)
