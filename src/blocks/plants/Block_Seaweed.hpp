// Seaweed: grows upward through water sources into a column of at most seven, and turns into a
// water source (dropping itself, unless it was just generated) when it loses its sand, dirt or
// seaweed footing or water no longer surrounds it.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Seaweed : public Block {
 public:
  Block_Seaweed();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
};

}  // namespace varnel
