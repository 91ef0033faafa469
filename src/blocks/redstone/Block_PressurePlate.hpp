// The pressure plates, stone ("pp") and wooden ("wpp"): a source that powers the pattern of a
// standing lever while something stands on it. The player and mobs press both; shots and dropped
// items press only the wooden one. The plate looks for them itself on even ticks.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_PressurePlate : public Block {
 public:
  Block_PressurePlate();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  // Breaks without support on any frame; on even ticks searches, and on a change clicks and
  // writes or removes its cells once.
  void frameEvent() override;

  bool lastFoundHit = false;
  bool foundHit = false;

 private:
  bool pressed() const;
};

}  // namespace varnel
