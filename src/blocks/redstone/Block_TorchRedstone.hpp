// The redstone torch ("rstorch"): the inverting source. It burns while the block it is attached to
// carries no signal, powering the cells beside and above it and giving a small light; when that
// block is powered it goes out and withdraws its full-strength entries.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_TorchRedstone : public Block {
 public:
  Block_TorchRedstone();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
  // Burns or goes out by its support's signal, then checks that the support still holds it.
  void updateSignal() override;
  // Withdraws the entries of its pattern that are still at full strength.
  void abortSignalz() override;
};

}  // namespace varnel
