// The zombie pigman: the body by the stride, the flame, and over them the item in its hand
// (a gold sword as it is made), drawn by the held item's picture (quads: body, flame; the
// item's).
#pragma once

#include <cstdint>
#include <vector>

#include "entities/mobs/Entity_Mob_Holding.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Mob_ZombiePigman : public Entity_Mob_Holding {
 public:
  Entity_Mob_ZombiePigman();
  // The registry entry "entities.Entity_Mob_ZombiePigman".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;

  // The body column for an animation frame (0 outside the table).
  static int32_t column(int32_t frame);
  // How far the held item rises (blocks, before the mob's turn and size) in that column.
  static double itemLift(int32_t column, double scaleY);
};

}  // namespace varnel
