// A lily pad: it lives only on a water source and goes without a drop from anything else.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_LilyPad : public Block {
 public:
  Block_LilyPad();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
};

}  // namespace varnel
