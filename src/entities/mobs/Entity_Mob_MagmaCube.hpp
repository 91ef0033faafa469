// The magma cube: its face in eight slices that draw apart and narrow while it is in the air and
// spring back on landing, scaled by powers of two with its size; and the flame (quads: slices
// top to bottom, flame). While drawn it also counts the frames of a jump in the transient
// record and makes the jump and landing sounds and the landing's particles.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Mob_MagmaCube : public Entity_Mob {
 public:
  Entity_Mob_MagmaCube();
  // The registry entry "entities.Entity_Mob_MagmaCube".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;

  // Per jump frame: the slices' horizontal scale and the gap between them (thirtieths).
  struct FrameScale {
    double x, y;
  };
  std::vector<FrameScale> frameScales;

  // The jump frame (1 to 7) at the n-th drawn frame in the air.
  static int32_t jumpFrame(double counter, double fps);
  // The landing's particles per particle level for a size: 2 x size, counted as for 16 at most.
  static int32_t particlesPerLevel(int32_t size);
};

}  // namespace varnel
