// Either half of a bed ("bed1" the left, "bed2" the right): using it is the world screen's
// useBed at the cell (the sleep at night, an explosion outside the overworld).
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Bed : public Block {
 public:
  Block_Bed();
  static const quorant::ClassInfo* classInfo();

  void useEvent() override;
};

}  // namespace varnel
