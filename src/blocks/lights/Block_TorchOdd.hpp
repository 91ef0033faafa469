// The odd torch: a torch that darkens its surroundings instead of lighting them, and falls like
// a torch when its support goes.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_TorchOdd : public Block {
 public:
  Block_TorchOdd();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;

  bool firstRun = true;
};

}  // namespace varnel
