// The TNT block ("TNT"): lights as soon as its cell is powered, or when an explosion reaches it.
// Lighting hands it to the world screen's igniteTNT, which puts a lit TNT in its place.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_TNT : public Block {
 public:
  Block_TNT();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  // Every frame: lights when the cell's strength is 1 or more.
  void frameEvent() override;
  // Lights the block. A fuse value set by an explosion goes to the lit TNT's counter. This
  // replaces the block's object: the caller reads nothing of it afterwards.
  void explode();

  // The fuse value an explosion hands on (140 or more); -1 none.
  int32_t setPlayingTNT = -1;
};

}  // namespace varnel
