// The arm of an extended piston ("piston2", sticky "spiston2"): it removes itself on an even tick
// once its base cell no longer holds the extended base of its kind. It reads its facing from the
// snapshot of its cell, which the piston wrote before it placed the arm.
#pragma once

#include <string>

#include "blocks/Block.hpp"

namespace varnel {

class Block_PistonArm : public Block {
 public:
  Block_PistonArm();
  static const quorant::ClassInfo* classInfo();

  std::string fgNoNumber;

  void init() override;
  void frameEvent() override;
};

}  // namespace varnel
