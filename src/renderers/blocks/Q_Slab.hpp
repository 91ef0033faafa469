// Slabs: the lower or the upper half of a cell.
#pragma once

#include <cstdint>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Slab : public Q_Base {
 public:
  Q_Slab();
  static const quorant::ClassInfo* classInfo();

  // One quad half a cell high: state 1 the texture's lower half in the cell's lower half, state 2
  // the upper half in the upper half. An item (state 1) is raised a quarter, to the cell's middle.
  void update() override;
  // state 1 without a state or with the number 1, else 2.
  Q_Base& fromBlock(const BlockState& blockState) override;
  // The item: isItem, then the plain texture.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  int32_t state = 1;
  bool isItem = false;
};

}  // namespace varnel
