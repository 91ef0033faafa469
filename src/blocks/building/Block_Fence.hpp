// Fences and iron bars: no behaviour beyond drawing themselves again every frame from the
// position's state, so that their joins follow the cells beside them in the same frame. The
// base of the fence gate; the rope shares its frame step.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Fence : public Block {
 public:
  Block_Fence();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
  void updateEvent() override;

  // The frame step of a fence, and of any block that redraws the same way: the base step,
  // then the block's own updateEvent.
  static void redrawEveryFrame(Block& block);

 protected:
  explicit Block_Fence(const quorant::ClassInfo* cls);
};

}  // namespace varnel
