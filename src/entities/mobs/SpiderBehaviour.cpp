// The spider climbs at random, and its temper follows the hour: hostile at night, in the rain
// and underground, calm by day on the surface while it has no target.
#include <string>

#include "contract/GameShared.hpp"
#include "entities/mobs/MobBehaviours.hpp"
#include "quorant/Dyn.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel::mob_behaviours {

using quorant::Dyn;

namespace spider_detail {

constexpr int32_t HOSTILE = 1000;
constexpr int32_t DUSK = 48;  // from this time of day to DAWN the spider hunts
constexpr int32_t DAWN = 2;
constexpr double SURFACE_Y = -50;  // row 50 and above

void specialFunction(GameShared& game, const std::string& id) {
  World& w = *game.world;
  MobRecord mob(w.mobs.get(id));
  if (!mob.exists()) return;
  if (oncePer(100)) keysOf(mob).set(MobRecord::KEY_UP, Dyn(true));
  if (oncePer(50)) keysOf(mob).set(MobRecord::KEY_UP, Dyn(false));
  if (!oncePer(200)) return;
  if (w.tim >= DUSK || w.tim < DAWN || w.raining != 0) {
    mob.set(MobRecord::AGGRESSIVENESS, Dyn(HOSTILE));
  } else if (mob.y() <= SURFACE_Y && mob.raw(MobRecord::TARGET).isNull()) {
    mob.set(MobRecord::AGGRESSIVENESS, Dyn(0));
    mob.set(MobRecord::TARGET, Dyn());
  } else {
    mob.set(MobRecord::AGGRESSIVENESS, Dyn(HOSTILE));
  }
}

}  // namespace spider_detail

void spider(MobDefinition& def, World& world) { def.specialFunction = onScreen(world, spider_detail::specialFunction); }

}  // namespace varnel::mob_behaviours
