// Acid: flows like lava, and also eats down and sideways through the blocks marked "acidBurn";
// it glows.
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"
#include "blocks/OwnLight.hpp"

namespace varnel {

class Block_Acid : public Block {
 public:
  Block_Acid();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
  void inter() override;
  // One flow step; false when the cell dried up and is gone.
  bool ifWater();

  int32_t thisTick = 1;  // the cell's place in its flow period

 private:
  OwnLight light_;
};

}  // namespace varnel
