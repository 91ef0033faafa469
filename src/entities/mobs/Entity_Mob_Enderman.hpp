// The enderman: two jointed legs of two segments each posed per frame, body and head in one
// quad, the arm behind the block it carries, the block (the held item's picture), the arm in
// front of it and the flame (quads: legs 0 to 3, body, arm; the item's; arm, flame). It is
// drawn at its record position plus the jitter of its shaking.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "entities/mobs/Entity_Mob_Holding.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Mob_Enderman : public Entity_Mob_Holding {
 public:
  Entity_Mob_Enderman();
  // The registry entry "entities.Entity_Mob_Enderman".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;

  // An appendage's joint (texels from the feet) and angle (degrees).
  struct Joint {
    double x, y, r;
  };
  // Segment 0 to 3 ("leg11", "leg12", "leg21", "leg22") at a frame (from 1; 0s outside).
  static Joint leg(std::size_t segment, int32_t frame);
  // Arm 0 ("arm1", behind) or 1 ("arm2", in front), pose 1 while holding.
  static Joint arm(std::size_t which, bool holding);
};

}  // namespace varnel
