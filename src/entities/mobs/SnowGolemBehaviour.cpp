// The snow golem covers the ground it stands on with snow, where "mobgriefing" holds.
#include <cstdint>
#include <string>

#include "blockdata/BlockProp.hpp"
#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "entities/mobs/MobBehaviours.hpp"
#include "world/CellCoords.hpp"
#include "world/GameRules.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel::mob_behaviours {

namespace snow_golem_detail {

// Every tick on solid ground under open air: no chance about it.
void specialFunction(GameShared& game, const std::string& id) {
  World& w = *game.world;
  MobRecord mob(w.mobs.get(id));
  if (!mob.exists() || !ruleHolds(game, game_rules::MOB_GRIEFING)) return;
  const int32_t column = CellCoords::floor(mob.x());
  const int32_t row = CellCoords::floor(-mob.y());
  if (column == CellCoords::OUTSIDE || row == CellCoords::OUTSIDE) return;
  if (BlockTraits::isTrue(w.getFG(column, row), BlockProp::WALK_THROUGH_BLOCK)) return;
  if (w.getFG(column, row + 1) == "air") w.setFG(column, row + 1, "snow");
}

}  // namespace snow_golem_detail

void snowGolem(MobDefinition& def, World& world) {
  def.specialFunction = onScreen(world, snow_golem_detail::specialFunction);
}

}  // namespace varnel::mob_behaviours
