// Fences and iron bars: the post with an arm towards each neighbour it joins (a solid block, or
// a fence or gate of its own kind). A wooden fence that ends on solid ground shows its end post.
#pragma once

#include "quorant/Point.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/blocks/FenceSides.hpp"

namespace varnel {

class Q_Fence : public Q_Base, public FenceSides {
 public:
  Q_Fence();
  static const quorant::ClassInfo* classInfo();

  // One quad: the end post over the cell, or the picture cut 7/16 on each side that does not
  // attach.
  void update() override;
  // The neighbours left and right in the open world.
  Q_Base& fromBlock(const BlockState& blockState) override;
  // The whole picture: attached on both sides.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  quorant::Point worldLocation;  // the cell, y upward: for the ground below
};

}  // namespace varnel
