// The blaze: the head and six rods swinging round it at their own speeds in three rings, and the
// flame (quads: head, rods 1 to 6, flame). The rods' swing lives in the view: a view made anew
// starts them again.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Mob_Blaze : public Entity_Mob {
 public:
  Entity_Mob_Blaze();
  // The registry entry "entities.Entity_Mob_Blaze".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;

  // One rod: offset and height (thirtieths), swing angle (degrees), radius, degrees per two
  // drawings.
  struct Rod {
    double x, y, s, r, ss;
  };
  std::vector<Rod> arms;
};

}  // namespace varnel
