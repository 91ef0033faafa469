// Cactus: grows into a column of at most three on sand, and drops as soon as the block below is
// not sand or cactus or a block stands beside it.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Cactus : public Block {
 public:
  Block_Cactus();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;

  bool firstTimes = false;  // placed with the first-time mark and not yet through a frame
  bool lastState = false;   // drawn as the top of its column
};

}  // namespace varnel
