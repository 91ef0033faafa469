// Lava: flows by the shared liquid step, four cells each way, clearing what it enters without a
// drop; it glows, sets fire to what can burn around it and bubbles under open air.
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"
#include "blocks/OwnLight.hpp"

namespace varnel {

class Block_Lava : public Block {
 public:
  Block_Lava();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
  void inter() override;
  // One flow step; false when the cell dried up and is gone.
  bool ifWater();

  int32_t thisTick = 1;  // the cell's place in its flow period

 private:
  // Now and then a fire in a free cell near the lava next to something that burns.
  void setFires();
  void bubble();

  OwnLight light_;
};

}  // namespace varnel
