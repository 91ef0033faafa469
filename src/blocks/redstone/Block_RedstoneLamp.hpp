// The redstone lamp ("light"): a solid block lit while its own cell has a signal, with a large
// light.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_RedstoneLamp : public Block {
 public:
  Block_RedstoneLamp();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  // On even ticks: follows the cell's signal, doing nothing while it is unchanged.
  void frameEvent() override;

  bool lit = false;
};

}  // namespace varnel
