// The rabbit: one sprite whose frame follows its hop (on the ground, rising, falling) in one of
// eight coats, two of them given by a name ("toast", "moose"), which the record then keeps;
// and the flame (quads: body, flame).
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

class Entity_Mob_Rabbit : public Entity_Mob {
 public:
  Entity_Mob_Rabbit();
  // The registry entry "entities.Entity_Mob_Rabbit".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The sheet region of a frame (1 on the ground, 2 rising, 3 falling, 4 spare) in a coat (1 to
  // 8): four frames a coat, eight to a row of 12 x 16 texels from (128, 0).
  static quorant::Rectangle frameRegion(int32_t frame, int32_t coat);
};

}  // namespace varnel
