// A fence gate: a fence piece that the player's use opens and closes. Its state is the
// position's state, true open and anything else closed; a new gate is closed.
#pragma once

#include "blocks/building/Block_Fence.hpp"

namespace varnel {

class Block_FenceGate : public Block_Fence {
 public:
  Block_FenceGate();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void useEvent() override;

  // Whether a stored gate state means open: only the bool true does.
  static bool isOpen(const quorant::Dyn& state) { return state.isBool() && state.asBool(); }
};

}  // namespace varnel
