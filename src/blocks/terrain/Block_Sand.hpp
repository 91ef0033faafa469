// Sand and gravel: a gravity block. Two frames after it was made or a neighbour changed, and
// every frame from then on, it tests the cell below: over air or a replaceable block it leaves
// its cell as a falling block record; over lava or acid it is destroyed with a sizzle.
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"

namespace varnel {

class Block_Sand : public Block {
 public:
  Block_Sand();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
  // A neighbour changed: the countdown starts again. The fall waits for the block's own frame,
  // so a column does not go in one nested call.
  void inter() override;
  // The fall test; true when the block left its cell.
  virtual bool ifFall();

  int32_t thisTick = 0;  // frames to wait before the next fall test

 protected:
  explicit Block_Sand(const quorant::ClassInfo* cls) : Block(cls) {}
  // The test itself; withState: the record carries the block's first state (anvil, egg).
  bool fall(bool withState);
};

}  // namespace varnel
