// The powered ("railp") and activator ("raila") rails: a signal of strength 1 or more in the
// rail's own cell makes it a source of rail power (16) for its track, and it drops back to 0 when
// the signal goes. Power that other rails pass into it is left to them. Only the carts tell the
// two ids apart.
#pragma once

#include "blocks/rails/Block_Rail.hpp"

namespace varnel {

class Block_RailPowered : public Block_Rail {
 public:
  Block_RailPowered();
  static const quorant::ClassInfo* classInfo();

  void updateState() override;
};

}  // namespace varnel
