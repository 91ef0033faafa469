// The spawn skin wears skin 1 unless its record names one (records saved without any).
#include <string>

#include "contract/GameShared.hpp"
#include "entities/mobs/MobBehaviours.hpp"
#include "quorant/Dyn.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel::mob_behaviours {

namespace spawnskin_detail {

constexpr int32_t DEFAULT_SKIN = 1;

void specialInit(GameShared& game, const std::string& id) {
  MobRecord mob(game.world->mobs.get(id));
  if (mob.exists() && mob.raw(MobRecord::SKIN).isNull()) mob.set(MobRecord::SKIN, quorant::Dyn(DEFAULT_SKIN));
}

}  // namespace spawnskin_detail

void spawnskin(MobDefinition& def, World& world) { def.specialInit = onScreen(world, spawnskin_detail::specialInit); }

}  // namespace varnel::mob_behaviours
