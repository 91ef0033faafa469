// Whom a mob attacks, whom it walks to, and where: the target, the focus and the follow fields
// of its transient record, decided anew each tick.
//
// For now only the follow fields are set, to their defaults: no target or focus is chosen yet,
// so no mob pursues; a mob that already has a target and runs when frightened is frightened.
#include "app/Game.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace entity_mob_targeting_detail {

constexpr double FOLLOW_MIN_DISTANCE = 0.5;
constexpr double FOLLOW_MAX_DISTANCE = 12;

}  // namespace entity_mob_targeting_detail

void Entity_Mob::mobCalculateTarget(Game& game, std::string_view mobId) {
  using namespace entity_mob_targeting_detail;
  World& w = *game.world;
  MobRecord mob(w.mobs.get(mobId));
  MobTmpRecord tmp(w.mobTmpData.get(mobId));
  if (!mob.exists() || !tmp.exists()) return;
  const MobDefinition* def = w.mobData.find(mob.type());
  const bool frightened = def && def->doFrightenedRunning && !mob.raw(MobRecord::TARGET).isNull();
  tmp.set(MobTmpRecord::IS_FRIGHTENED, Dyn(frightened));
  tmp.set(MobTmpRecord::FOLLOW_MIN_DISTANCE, Dyn(FOLLOW_MIN_DISTANCE));
  tmp.set(MobTmpRecord::FOLLOW_MAX_DISTANCE, Dyn(FOLLOW_MAX_DISTANCE));
  // The point record is kept from tick to tick: only its place goes back to (0, 0).
  Dyn point = tmp.get(MobTmpRecord::FOLLOW_POINT);
  if (!point.isKeyed()) {
    point = Dyn::record();
    tmp.set(MobTmpRecord::FOLLOW_POINT, point);
  }
  point.set(MobTmpRecord::FOLLOW_POINT_X, Dyn(0.0));
  point.set(MobTmpRecord::FOLLOW_POINT_Y, Dyn(0.0));
  tmp.set(MobTmpRecord::FOLLOWING, Dyn(false));
  tmp.set(MobTmpRecord::TELEPORT_WHEN_AWAY, Dyn(0));
}

}  // namespace varnel
