// The slime: one body that stretches tall and narrow in the air and stands square on the
// ground, sized by its record, and the flame standing on its top (quads: body, flame). Its
// drawing counts the hop in the transient record and sounds the jump and the landing.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Point.hpp"

namespace varnel {

class Entity_Mob_Slime : public Entity_Mob {
 public:
  Entity_Mob_Slime();
  // The registry entry "entities.Entity_Mob_Slime".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The body's scale in squash frames 1 to 8.
  std::vector<quorant::Point> frameScales;

  // The squash frame for a jump count at a frame rate.
  static int32_t squashFrame(double counter, double fps);
  // Size 1 is 16 thirtieths across, each size up twice the last.
  static double sizeFactor(int32_t size);
};

}  // namespace varnel
