#include "entities/Entity_Egg.hpp"

#include <optional>
#include <string>

#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/Entity_Projectile.hpp"
#include "entities/ThrownFlight.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Egg, "entities.Entity_Egg");

Entity_Egg::Entity_Egg() : Entity_Base(classInfo()) {}

void Entity_Egg::init() { entityPoolID = std::string(Entity_Projectile::POOL); }

void Entity_Egg::run() {
  if (!game || !world) return;
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_Egg> self(this);
  if (thrown_flight::fellOutOfWorld(y_)) {
    remove();
    return;
  }
  if (std::optional<std::string> mobId = thrown_flight::mobOnGrid(*world, x_, y_)) {
    breakOpen(*mobId);
    return;
  }
  if (thrown_flight::hitsBlock(*game, x_, y_, xSpeed, ySpeed)) {
    breakOpen(std::nullopt);
    return;
  }
  thrown_flight::fly(x_, y_, xSpeed, ySpeed);
  render();
}

void Entity_Egg::breakOpen(const std::optional<std::string>& mobId) {
  // The hatch roll comes first, also when a mob was met.
  thrown_flight::hatch(*game, x_, y_);
  if (mobId && game->getMob(*mobId)) Entity_Mob::hurtMob(*game, *mobId, 1, "projectile", quorant::Dyn(std::string()));
  game->addParticles("snowball", 1, 5, {x_, 0}, {y_, 0}, true);
  remove();
}

const std::vector<int32_t>& Entity_Egg::render(int32_t) {
  const std::vector<int32_t>& quads = Entity_Base::render(1);
  if (!quads.empty()) thrown_flight::drawSprite(*this, entityMatrix, quads[0], "egg", x_, y_);
  return quads;
}

}  // namespace varnel
