// The chicken: its headless body by frame, the head on its neck (turned back when it looks
// backwards, bobbing on two walk frames), sunglasses of a shades cap (quads: body, head,
// shades). It has no flame: a burning chicken glows red through one quad of the world's
// gradient pool, which it gives back when it stops burning or is removed.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

class Entity_Mob_Chicken : public Entity_Mob {
 public:
  Entity_Mob_Chicken();
  // The registry entry "entities.Entity_Mob_Chicken".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  void remove() override;

  // The body cell of a frame number (cells from 1, nine to a row from y 182).
  static quorant::Rectangle cell(int32_t frame);

  // The glow's quad in the world's gradient pool; -1 while it holds none.
  int32_t gradientQuadPosition = -1;

 private:
  void glow();
};

}  // namespace varnel
