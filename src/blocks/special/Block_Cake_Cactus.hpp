// A cactus cake: a bite feeds like a cake's, but pricks the player and sets regeneration going
// in place of the health a cake gives.
#pragma once

#include "blocks/special/Block_Cake.hpp"

namespace varnel {

class Block_Cake_Cactus : public Block_Cake {
 public:
  Block_Cake_Cactus();
  static const quorant::ClassInfo* classInfo();

  void eat() override;
};

}  // namespace varnel
