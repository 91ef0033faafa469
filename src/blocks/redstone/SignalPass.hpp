// The pass-on of a signal change along a wire, run on an explicit stack.
//
// Writing into a dust cell wakes it at once, so a change runs down a whole wire within one update
// of its first cell. Done by calls, the depth grows with the wire (a long wire would overflow the
// stack); here each woken update is a frame of its own that resumes where it woke the next one,
// so the cells run in the same depth-first order with a depth that stays flat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "quorant/Dyn.hpp"

namespace varnel {

class Block;
class SignalPass;

// A block whose signal update can pause where it wakes another and resume there.
class SignalStepper {
 public:
  virtual ~SignalStepper() = default;
  // Runs the update from step `at` on until it has woken a stepper or ended: the step to resume
  // at, or SignalPass::DONE.
  virtual int32_t signalStep(int32_t at, SignalPass& pass) = 0;
};

class SignalPass {
 public:
  static constexpr int32_t DONE = -1;

  // Runs the update of `start` to its end, with every update it wakes.
  static void run(Block& start, SignalStepper& stepper);
  // Wakes the block of a cell that has just received a signal: a stepper's update runs next (before
  // the waker goes on), any other block's updateSignal runs at once.
  void wake(Block& block);

  // The most frames one pass has held since the last reset (for tests of the depth).
  static size_t deepest();
  static void resetDeepest();

  SignalPass(const SignalPass&) = delete;
  SignalPass& operator=(const SignalPass&) = delete;
  ~SignalPass();

  // One update on the stack: its block, held while it waits, and the step it resumes at.
  struct Frame {
    quorant::Ref<Block> block;
    SignalStepper* stepper;
    int32_t at;
  };

 private:
  SignalPass();
  std::vector<Frame> stack_;
};

}  // namespace varnel
