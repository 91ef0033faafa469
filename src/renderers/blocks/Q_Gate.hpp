// A fence gate, open or closed, three texels narrower on each side that has nothing to join:
// a solid block holds it, a fence or gate of its own kind joins it, anything one walks through
// (air, another kind of fence) leaves that side cut.
#pragma once

#include "renderers/Q_Base.hpp"
#include "renderers/blocks/FenceSides.hpp"

namespace varnel {

class Q_Gate : public Q_Base, public FenceSides {
 public:
  Q_Gate();
  static const quorant::ClassInfo* classInfo();

  // One quad, the cell less 3/16 on each side that does not attach.
  void update() override;
  // The neighbours left and right in the open world, and "open" (no state, or true) or
  // "closed".
  Q_Base& fromBlock(const BlockState& blockState) override;
  // Open, attached on both sides.
  Q_Base& fromItem(const quorant::Dyn& item) override;

};

}  // namespace varnel
