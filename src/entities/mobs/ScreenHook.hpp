// A kind's hook that runs one of its rules on the screen that shows the world: the hook holds a
// plain pointer to the World that built the table (the World owns its table) and finds the screen
// through the world's player view when it is called; while no screen shows the world it does
// nothing (the mob tick always has one).
#pragma once

#include <string>

#include "entities/mobs/Entity_Mob_Player.hpp"
#include "world/MobDefinition.hpp"
#include "world/World.hpp"

namespace varnel {

class GameShared;

inline MobDefinition::MobHookFn screenHook(World& world, void (*rule)(GameShared&, const std::string&)) {
  World* w = &world;
  return [w, rule](const std::string& id) {
    if (GameShared* game = w->player ? w->player->game : nullptr) rule(*game, id);
  };
}

}  // namespace varnel
