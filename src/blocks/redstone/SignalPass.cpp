#include "blocks/redstone/SignalPass.hpp"

#include <algorithm>

#include "blocks/Block.hpp"

namespace varnel {

namespace signal_pass_detail {
size_t deepestSeen = 0;
}  // namespace signal_pass_detail

namespace signal_pass_detail {
// Stacks of finished passes, kept with their room: every dust cell runs a pass on every even
// tick, and a fresh stack would be allocated each time. A pass run from inside another (a woken
// block that starts one of its own) takes a stack of its own from here.
std::vector<std::vector<SignalPass::Frame>>& spareStacks() {
  static std::vector<std::vector<SignalPass::Frame>> spare;
  return spare;
}
}  // namespace signal_pass_detail

SignalPass::SignalPass() {
  auto& spare = signal_pass_detail::spareStacks();
  if (!spare.empty()) {
    stack_ = std::move(spare.back());
    spare.pop_back();
  }
}

SignalPass::~SignalPass() {
  stack_.clear();
  signal_pass_detail::spareStacks().push_back(std::move(stack_));
}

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
