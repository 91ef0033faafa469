// The creeper: four legs posed per frame, head and torso in one quad, the charged creeper's
// sliding aura over head, torso and legs, the flame (quads: legs 0 to 3, body, aura 5 to 7,
// flame). The fuse shows nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "entities/mobs/MobLegs.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

class Entity_Mob_Creeper : public Entity_Mob {
 public:
  Entity_Mob_Creeper();
  // The registry entry "entities.Entity_Mob_Creeper".
  static const quorant::ClassInfo* classInfo();

  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The leg table, frames 1 to 5.
  static const MobLegs<5>& legs();
  // The texture coordinates of an aura piece (thirtieths) at a world tick: a pair per vertex in
  // the order of the quad's vertices, one texel per 2.43 thirtieths, sliding a whole tile every
  // 200 ticks. The pool repeats the region beyond 0 to 1.
  static void auraUvs(const quorant::Rectangle& piece, int32_t tick, std::vector<double>& out);

 private:
  std::vector<double> uvs_;
};

}  // namespace varnel
