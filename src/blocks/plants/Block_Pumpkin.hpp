// A pumpkin: it takes a face when it is made (now and then a carved one), steps through its
// faces when sheared, and put on two snow blocks it becomes a snow golem, the three cells
// emptied without drops.
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"

namespace varnel {

class Block_Pumpkin : public Block {
 public:
  Block_Pumpkin();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void useEvent() override;

  static constexpr int32_t FACES = 11;
  static constexpr double CARVED_CHANCE = 0.1;  // a new pumpkin's chance of face 2

  // The face after shearing one whose state is `state`: 1 to 11 round again.
  static int32_t nextFace(const quorant::Dyn& state);

 private:
  // True when a golem was made: the pumpkin's cell holds something else now.
  bool completesGolem();
};

}  // namespace varnel
