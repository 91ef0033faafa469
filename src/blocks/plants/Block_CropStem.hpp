// A pumpkin or melon stem: a crop whose grown picture also shows whether its fruit still stands
// on the side where it was set.
#pragma once

#include <cstdint>
#include <string>

#include "blocks/Block.hpp"

namespace varnel {

class Block_CropStem : public Block {
 public:
  Block_CropStem();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;

  int32_t lastWheat = 0;
  int32_t lastState = 0;
  bool hasAssociatedBlock = false;
  bool lastHasAssociatedBlock = false;
  std::string associatedCropBlock;  // the fruit's id
};

}  // namespace varnel
