// The wolf: the body frame (wild 1 to 5, tamed 6 to 11), a tail that droops as a tamed wolf
// loses health, a collar in its colour on tamed wolves, the flame (quads: body, tail, collar,
// flame).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

class Entity_Mob_Wolf : public Entity_Mob {
 public:
  Entity_Mob_Wolf();
  // The registry entry "entities.Entity_Mob_Wolf".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The body frame's region: rows of five 22 x 16 frames from (128, 64).
  static quorant::Rectangle bodyRegion(int32_t frame);
  // The tail's turn (degrees) in a frame: the table's, a tamed wolf's (not sitting) drooping 4
  // degrees per point of health below 20.
  static double tailAngle(int32_t frame, int32_t health);
  // The collar's colour (r, g, b) from the colour table; white for none or an unknown colour.
  static std::array<double, 3> collarTint(const std::optional<std::string>& colorId);
};

}  // namespace varnel
