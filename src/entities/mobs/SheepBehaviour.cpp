// The sheep grazes now and then on grassy dirt: it stands still for 31 ticks, its wool grows
// back, and where "mobgriefing" holds the grass under it is eaten bare.
#include <cstdint>
#include <string>

#include "blocks/terrain/Block_Dirt.hpp"
#include "contract/GameShared.hpp"
#include "entities/mobs/MobBehaviours.hpp"
#include "quorant/Dyn.hpp"
#include "world/CellCoords.hpp"
#include "world/GameRules.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel::mob_behaviours {

using quorant::Dyn;

namespace sheep_detail {

constexpr int32_t GRASS = 1;  // the dirt's states
constexpr int32_t BARE = 2;
constexpr int32_t LAST_BITE = 32;  // the count runs 1 to 32: 31 ticks of grazing

void specialFunction(GameShared& game, const std::string& id) {
  World& w = *game.world;
  MobRecord mob(w.mobs.get(id));
  if (!mob.exists()) return;
  const int32_t c = CellCoords::floor(mob.x());
  const int32_t r = CellCoords::floor(-mob.y());
  if (oncePer(2000) && w.getFG(c, r) == "dt" && MobValue::number(w.states.get(c, r)) == GRASS)
    mob.set(MobRecord::EATING, Dyn(1));
  const int32_t eating = mob.integerOr0(MobRecord::EATING);
  if (eating <= 0) return;
  // A count from a save past the last bite ends the grazing too, rather than holding it for good.
  if (eating >= LAST_BITE - 1) {
    mob.set(MobRecord::SHEARED, Dyn(false));
    if (w.getFG(c, r) == "dt") {
      game.blockSound(c, r, mob.x() - w.worldX, mob.y() - w.worldY);
      if (ruleHolds(game, game_rules::MOB_GRIEFING)) {
        w.states.set(c, r, Dyn(BARE));
        if (auto* dirt = dynamic_cast<Block_Dirt*>(w.getBlock(c, r))) dirt->updateRenderer();
      }
    }
    mob.set(MobRecord::EATING, Dyn(0));
  } else {
    mob.set(MobRecord::EATING, Dyn(eating + 1));
  }
  MobTmpRecord tmp(w.mobTmpData.get(id));
  if (tmp.exists()) tmp.set(MobTmpRecord::IMMOBILE, Dyn(true));
}

}  // namespace sheep_detail

void sheep(MobDefinition& def, World& world) { def.specialFunction = onScreen(world, sheep_detail::specialFunction); }

}  // namespace varnel::mob_behaviours
