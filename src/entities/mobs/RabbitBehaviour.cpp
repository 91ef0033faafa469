// The rabbit eats ripe carrots where "mobgriefing" holds, and stops now and then between hops.
#include <cstdint>
#include <string>

#include "contract/GameShared.hpp"
#include "entities/mobs/MobBehaviours.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/GameRules.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel::mob_behaviours {

namespace rabbit_detail {

constexpr int32_t RIPE = 7;
constexpr double STOP_CHANCE = 1.0 / 3;

void specialFunction(GameShared& game, const std::string& id) {
  World& w = *game.world;
  MobRecord mob(w.mobs.get(id));
  if (!mob.exists()) return;
  // Once in 30 seconds on average (the period is in seconds, not twenty-fifths).
  if (ruleHolds(game, game_rules::MOB_GRIEFING) && chance(1 / (FrameRate::get() * 30))) {
    const int32_t c = CellCoords::floor(mob.x());
    const int32_t r = CellCoords::floor(-mob.y());
    if (w.getFG(c, r) == "carrot" && MobValue::number(w.wheat.get(c, r)) == RIPE) {
      game.blockSound(c, r, mob.x() - w.worldX, mob.y() - w.worldY);
      game.requestRemove(c, r, true, false, true);
    }
  }
  if (!mob.isSet(MobRecord::FALLING) && chance(STOP_CHANCE)) setKeys(mob, false, false, false);
}

}  // namespace rabbit_detail

void rabbit(MobDefinition& def, World& world) { def.specialFunction = onScreen(world, rabbit_detail::specialFunction); }

}  // namespace varnel::mob_behaviours
