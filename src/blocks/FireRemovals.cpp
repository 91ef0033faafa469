#include "blocks/FireRemovals.hpp"

namespace varnel {

void FireRemovals::putOut(const std::vector<BlockCell>& fires, const std::function<bool(BlockCell)>& stillBurning,
                          const std::function<void(BlockCell)>& removeFire) {
  // The last one pushed is taken first: push in reverse to take them in the rules' order.
  for (auto it = fires.rbegin(); it != fires.rend(); ++it) pending_.push_back(*it);
  if (draining_) return;
  draining_ = true;
  struct Done {
    FireRemovals& self;
    ~Done() {
      self.draining_ = false;
      self.pending_.clear();
    }
  } done{*this};
  while (!pending_.empty()) {
    const BlockCell cell = pending_.back();
    pending_.pop_back();
    if (stillBurning(cell)) removeFire(cell);
  }
}

}  // namespace varnel
