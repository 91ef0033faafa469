// Frosted ice: the ice a frost walker leaves. While lit it melts through five stages, all frosted
// ice together on the same ticks, slower inside a field of it, and then is a water source again.
//
// Its stage is the cell's state record.
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"

namespace varnel {

class Block_FrostedIce : public Block {
 public:
  Block_FrostedIce();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;

  static constexpr int32_t LAST_STAGE = 5;

 private:
  // The stage kept for the cell, 0 to 5 (0 for anything that is not a stage).
  int32_t stage() const;
  void melt();
};

}  // namespace varnel
