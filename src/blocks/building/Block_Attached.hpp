// A small plant or covering (flowers, mushrooms, grass, shrubs, moss, carpet) that vanishes,
// with no item, the first frame its placement rule no longer holds.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Attached : public Block {
 public:
  Block_Attached();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;

 protected:
  explicit Block_Attached(const quorant::ClassInfo* cls) : Block(cls) {}
};

}  // namespace varnel
