/*
 * Finds the screen, rolls chances and edits movement keys for the mob kinds' hooks. A hook looks
 * the screen up again at every call, so it follows the world's player gaining or losing its game.
 */
#include "entities/mobs/MobBehaviours.hpp"

#include "contract/GameShared.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "quorant/Random.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel::mob_behaviours {

GameShared* screenOf(const World& world) { return world.player ? world.player->game : nullptr; }

MobDefinition::MobHookFn onScreen(World& world, void (*step)(GameShared& game, const std::string& mobId)) {
  World* w = &world;
  return [w, step](const std::string& mobId) {
    if (GameShared* game = screenOf(*w)) step(*game, mobId);
  };
}

// At 50 frames a second, n = 25 gives 1 / (50 * 25 / 25) = 0.02 a call, about one hit a second.
bool oncePer(double twentyFifths) { return quorant::Random::uniform() < 1 / (FrameRate::get() * twentyFifths / 25); }

bool chance(double p) { return quorant::Random::uniform() < p; }

bool ruleHolds(GameShared& game, std::string_view rule) {
  const quorant::Dyn value = game.getGameRule(rule);
  return value.isBool() && value.asBool();
}

quorant::Dyn keysOf(const MobRecord& mob) {
  quorant::Dyn keys = mob.get(MobRecord::KEYS);
  if (!keys.isKeyed()) {
    keys = quorant::Dyn::record();
    // Stored before it is returned, so keys set by the caller land in the mob's own record.
    mob.set(MobRecord::KEYS, keys);
  }
  return keys;
}

void setKeys(const MobRecord& mob, bool left, bool right, bool up) {
  const quorant::Dyn keys = keysOf(mob);
  keys.set(MobRecord::KEY_LEFT, quorant::Dyn(left));
  keys.set(MobRecord::KEY_RIGHT, quorant::Dyn(right));
  keys.set(MobRecord::KEY_UP, quorant::Dyn(up));
}

}  // namespace varnel::mob_behaviours
