// What the short-lived thrown things share (eggs, fire eggs, ender pearls): their launch into
// `World::entities`, the ballistic frame, the 80/30-block grid on which they meet mobs, the
// block test of eggs, the chick an egg may hatch, and drawing an upright sprite of the atlas on
// whole pixels. They keep plain members and no record, and are never saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"
#include "world/World.hpp"

namespace varnel {

class Entity_Base;
class GameShared;

namespace thrown_flight {

// Constructs a new thrown thing of `kind` (no owning map, no record), stores it in the world's
// entities under `id`, and starts it at (x, y) with its speeds.
template <class T>
void launch(const quorant::Ref<T>& entity, std::string kind, const std::string& id, GameShared* game, World* world,
            double x, double y, double xSpeed, double ySpeed) {
  entity->construct(std::move(kind), quorant::Dyn(), id, quorant::Dyn(), game, world);
  if (world) world->entities.set(id, quorant::Dyn::instance(entity));
  entity->set_x(x);
  entity->set_y(y);
  entity->xSpeed = xSpeed;
  entity->ySpeed = ySpeed;
}

// One frame of flight: gravity first, then the move with the new vertical speed.
void fly(double& x, double& y, double xSpeed, double& ySpeed);
// The first mob, in the map's order, whose position falls into the same cell of the 80/30-block
// grid as (x, y) (a missing coordinate reads 0): not its bounds, so a mob two blocks off can be
// met and one overlapping missed.
std::optional<std::string> mobOnGrid(const World& world, double x, double y);
// Whether a one-pixel box at (x, y), or half a frame ahead, touches a block that stops thrown
// things (no fence tops; liquids let them through).
bool hitsBlock(GameShared& game, double x, double y, double xSpeed, double ySpeed);
// Nothing ends a miss, so one thrown off an End island or past the grid's edge would fall for
// ever: it is let go once it is this far below the grid's bottom row.
bool fellOutOfWorld(double y);
// One break in five hatches a chick at (x, y + 1/6), to grow up in 1200 seconds of frames.
void hatch(GameShared& game, double x, double y);
// The value cut toward zero to whole pixels (30 per block).
double snap(double v);
// Writes an upright 16 x 16-pixel sprite of the atlas on the quad, centred on (x, y) snapped;
// the matrix is the entity's own scratch.
void drawSprite(Entity_Base& entity, quorant::Matrix4& matrix, int32_t quad, std::string_view texture, double x,
                double y);
// Empties a quad of the entity's pool, so that it shows nothing and stays reserved.
void blank(Entity_Base& entity, int32_t quad);

}  // namespace thrown_flight
}  // namespace varnel
