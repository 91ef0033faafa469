// Sugar cane: bamboo's rules with a column of at most four.
#pragma once

#include "blocks/plants/Block_Bamboo.hpp"

namespace varnel {

class Block_Sugarcane : public Block_Bamboo {
 public:
  Block_Sugarcane();
  static const quorant::ClassInfo* classInfo();

  int32_t get_maxGrowth() const override { return 4; }
};

}  // namespace varnel
