// Water: flows by the shared liquid step, freezes on its first frame under open snowy sky,
// vanishes in the Nether, murmurs now and then, drives bubble columns over magma and soul sand,
// and turns lava and acid it touches into obsidian or cobblestone.
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"

namespace varnel {

class Block_Water : public Block {
 public:
  Block_Water();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
  void inter() override;
  // One flow step; false when the cell dried up and is gone.
  bool ifWater();

  // The world tick of the last ambient water sound, shared by all water.
  static int32_t lastPlayedWaterSound;
  static void resetStatics();

  int32_t thisTick = 1;  // the cell's place in its flow period

 private:
  // The first frame of water made by world generation: it freezes under snowy open sky. True
  // when the cell froze.
  bool freezeOnFirstFrame();
  void bubbleColumn();
  // Lava and acid beside the water set hard; true when the water's cell changed on the way.
  bool setNeighboursHard();
};

}  // namespace varnel
