// Mycelium: gives off spores, and now and then grows a mushroom on the free cell above it.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Mycelium : public Block {
 public:
  Block_Mycelium();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
};

}  // namespace varnel
