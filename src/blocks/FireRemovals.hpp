// The fires that go out because the world around them changed, taken one at a time from a work
// list.
//
// Putting a fire out removes its cell, and that removal's own fire rules may put out the fires
// next to it, and so on: a row of fires that lost the floor they burnt on goes out as a chain.
// Done by nested calls, n such fires would nest some 4n calls deep and a long row would overflow
// the stack. Instead the first removal drains a list: fires found while it runs wait their turn,
// taken depth first in the order the rules found them. Fires are no fuel, so which fires go out
// does not depend on the order, only the depth of the stack does.
//
// Owned by the world screen (`Game::fireRemovals`).
#pragma once

#include <functional>
#include <vector>

#include "world/WorldAccess.hpp"

namespace varnel {

class FireRemovals {
 public:
  // Puts out the fires found, in their order: at once when no removal is running, else after
  // the removal that found them, before the ones found earlier. removeFire takes a fire's cell
  // out; stillBurning tells whether a waiting cell still holds a fire (a chain may have taken it).
  void putOut(const std::vector<BlockCell>& fires, const std::function<bool(BlockCell)>& stillBurning,
              const std::function<void(BlockCell)>& removeFire);

  bool draining() const { return draining_; }

 private:
  std::vector<BlockCell> pending_;
  bool draining_ = false;
};

}  // namespace varnel
