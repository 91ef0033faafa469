// A snow layer: it needs a floor, and goes without a drop once the block below is one that can
// be walked through, or a lily pad.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Snow : public Block {
 public:
  Block_Snow();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
};

}  // namespace varnel
