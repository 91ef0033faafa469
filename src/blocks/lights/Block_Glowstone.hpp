// Glowstone and the jack-o'-lantern: a block light at the cell's centre and nothing else (no
// frame step at all).
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Glowstone : public Block {
 public:
  Block_Glowstone();
  static const quorant::ClassInfo* classInfo();

  void init() override;
};

}  // namespace varnel
