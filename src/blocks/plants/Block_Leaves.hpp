// Leaves: now and then a leaf looks for a tree trunk near it and, finding none, decays, dropping
// its fruit or, rarely, a sapling.
#pragma once

#include <array>
#include <cstdint>

#include "blocks/Block.hpp"

namespace varnel {

class Block_Leaves : public Block {
 public:
  Block_Leaves();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;

  // The offsets [dx, dy] (dy upward) searched for a trunk: the 5 x 5 square round the leaf, three
  // cells to either side in its own row and the rows next to it, three down in the middle columns.
  struct Offset {
    int32_t dx;
    int32_t dy;
  };
  static const std::array<Offset, 33> toCheck;
};

}  // namespace varnel
