// The cow, the cowctus and the mooshroom: one body cell of the cow grid by frame number (the
// variants are the definition's frame offsets), and the flame (quads: body, flame).
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

class Entity_Mob_Cow : public Entity_Mob {
 public:
  Entity_Mob_Cow();
  // The registry entry "entities.Entity_Mob_Cow".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The grid cell of a frame number (cells from 1, four to a row from y 122), by the same rule for
  // any number: frame 0 reads (-27, 102).
  static quorant::Rectangle cell(int32_t frame);
};

}  // namespace varnel
