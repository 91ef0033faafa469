// The lever ("lever"): a signal source worked by hand. It hangs on the block to its left or right
// or stands on the block below (its mount), and while on powers a fixed pattern of cells around
// itself at full strength; while off it clears those cells on every even tick.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Lever : public Block {
 public:
  Block_Lever();
  static const quorant::ClassInfo* classInfo();

  // Registers for frames and takes back the saved on or off (the position's second state).
  void init() override;
  void frameEvent() override;
  // Switches; the cells follow on the next even tick.
  void useEvent() override;
  void updateSignal() override;

  int32_t state1 = 0;  // 1 on, 0 off
  int32_t lastLeverState = 0;
};

}  // namespace varnel
