// The pig's drawing hook: it is there, and it changes nothing (the pig draws as any mob does).
#include <string>

#include "entities/mobs/MobBehaviours.hpp"
#include "world/World.hpp"

namespace varnel::mob_behaviours {

void pig(MobDefinition& def, World& world) {
  World* w = &world;
  def.specialRendering = [w](const std::string& id) { (void)w->mobs.get(id); };
}

}  // namespace varnel::mob_behaviours
