#include "blocks/redstone/SignalPass.hpp"

#include <algorithm>

#include "blocks/Block.hpp"

namespace varnel {

namespace signal_pass_detail {
size_t deepestSeen = 0;
}  // namespace signal_pass_detail

void SignalPass::run(Block& start, SignalStepper& stepper) {
  SignalPass pass;
  pass.stack_.push_back({quorant::Ref<Block>(&start), &stepper, 0});
  while (!pass.stack_.empty()) {
    const size_t top = pass.stack_.size() - 1;
    if (pass.stack_[top].at == DONE) {
      pass.stack_.pop_back();
      continue;
    }
    // The frame is held by value: a woken update pushes frames and may move the stack.
    quorant::Ref<Block> held = pass.stack_[top].block;
    const int32_t next = pass.stack_[top].stepper->signalStep(pass.stack_[top].at, pass);
    pass.stack_[top].at = next;
  }
}

void SignalPass::wake(Block& block) {
  quorant::Ref<Block> held(&block);
  if (auto* stepper = dynamic_cast<SignalStepper*>(&block)) {
    stack_.push_back({held, stepper, 0});
    signal_pass_detail::deepestSeen = std::max(signal_pass_detail::deepestSeen, stack_.size());
    return;
  }
  held->updateSignal();
}

size_t SignalPass::deepest() { return signal_pass_detail::deepestSeen; }
void SignalPass::resetDeepest() { signal_pass_detail::deepestSeen = 0; }

}  // namespace varnel
