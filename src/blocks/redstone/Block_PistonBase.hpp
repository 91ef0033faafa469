// The base of an extended piston ("piston1", sticky "spiston1"): on an even tick without a signal
// in its own cell it pulls its arm in and turns back into the retracted piston; a sticky one
// pulls the block beyond its arm one cell back. Facing (its cell's state) 1 up, 2 right, 3 down,
// 4 left.
#pragma once

#include <string>

#include "blocks/Block.hpp"

namespace varnel {

class Block_PistonBase : public Block {
 public:
  Block_PistonBase();
  static const quorant::ClassInfo* classInfo();

  // The id of the retracted piston it returns to: its own id without the last character.
  std::string fgNoNumber;

  void init() override;
  void frameEvent() override;
  // Retracts the piston. This replaces the object in its cell.
  void cloes();
};

// The registration and the retracted id, shared by the base and the arm.
void pistonPartInit(Block& block, std::string& fgNoNumber);

}  // namespace varnel
