#include "entities/mobs/Entity_Mob_SnowGolem.hpp"

#include "entities/mobs/MobDrawing.hpp"

namespace varnel {

namespace entity_mob_snow_golem_detail {
constexpr double U = MobDrawing::UNIT;
const quorant::Rectangle BODY(0, 42, 15, 21);
// 21 sheet texels become two blocks.
constexpr double SIZE = 2.858276;
}  // namespace entity_mob_snow_golem_detail

Entity_Mob_SnowGolem::Entity_Mob_SnowGolem() : Entity_Mob(classInfo()) {}

const std::vector<int32_t>& Entity_Mob_SnowGolem::render(int32_t) {
  using namespace entity_mob_snow_golem_detail;
  Entity_Mob::render(2);
  if (!entity) return quadPositions;
  // The pivot sits on the bottom edge one texel left of the middle, so a mirrored golem moves
  // by two texels.
  MobDrawing::begin(*this).translate(-6.5 * U, -21 * U);
  MobDrawing::closeChain(*this, SIZE);
  MobDrawing::part(*this, 0, BODY);
  MobDrawing::flame(*this, 1, MobDrawing::FLAME_SCALE, 0, -69.9 * U);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_SnowGolem, "entities.Entity_Mob_SnowGolem");

}  // namespace varnel
