// A sign: its text (`World::signs`) shows in the sign overlay while the pointer rests on it and no
// inventory frame is open; its use opens the sign editor on that text.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Sign : public Block {
 public:
  Block_Sign();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
  void mouseOverEvent() override;
  void mouseOutEvent() override;
  void useEvent() override;

  bool overSign = false;  // the pointer rests on the sign
};

}  // namespace varnel
