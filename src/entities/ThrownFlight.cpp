/*
 * Moves short-lived thrown things by one frame, tests what they meet and draws them as quads of
 * their entity's pool. Positions are in blocks and speeds in thirtieths of a block per frame,
 * hence the divisions by 30. No flight state is kept here: callers pass position and speed in, and
 * fly writes the new values back through its references.
 */
#include "entities/ThrownFlight.hpp"

#include <cstdint>

#include "contract/GameShared.hpp"
#include "entities/Entity_Base.hpp"
#include "entities/Entity_Mob.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/Textures.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"

namespace varnel::thrown_flight {

namespace {
constexpr double PROBE = 1.0 / 30;
constexpr double SIDE = 16.0 / 30;
constexpr double FALL_OUT_ROWS = 64;
constexpr double HATCH_CHANCE = 1.0 / 5;
constexpr double CHICK_DROP = 1.0 / 6;
constexpr double BABY_SECONDS = 1200;

// The added half centres the cells on multiples of 80/30 blocks: 1.3 gives 0.9875 and falls into
// cell 0, 1.4 gives 1.025 and falls into cell 1.
int32_t gridCell(double v) { return CellCoords::floor(30 * (v / 80) + 0.5); }
}  // namespace

void fly(double& x, double& y, double xSpeed, double& ySpeed) {
  ySpeed += FrameRate::migrateAcc(0.5, 1);
  x += xSpeed / 30;
  y += ySpeed / 30;
}

std::optional<std::string> mobOnGrid(const World& world, double x, double y) {
  const int32_t gx = gridCell(x);
  const int32_t gy = gridCell(y);
  std::optional<std::string> found;
  world.mobs.fields().forEach([&](const std::string& id, const quorant::Dyn& record) {
    // The walk goes on over the remaining mobs, so this keeps the first match from being
    // overwritten.
    if (found) return;
    const MobRecordView mob(record);
    if (gridCell(mob.numberOr0(MobRecord::X)) == gx && gridCell(mob.numberOr0(MobRecord::Y)) == gy) found = id;
  });
  return found;
}

bool hitsBlock(GameShared& game, double x, double y, double xSpeed, double ySpeed) {
  // The second probe sits half a frame's travel ahead: at an xSpeed of 30 it is half a block
  // further on.
  return game.collision(x, y, PROBE, PROBE, PROBE, false) ||
         game.collision(x + 0.5 * xSpeed / 30, y + 0.5 * ySpeed / 30, PROBE, PROBE, PROBE, false);
}

bool fellOutOfWorld(double y) { return y > FALL_OUT_ROWS; }

void hatch(GameShared& game, double x, double y) {
  if (!(quorant::Random::uniform() < HATCH_CHANCE)) return;
  const std::string chick = Entity_Mob::spawnMob(game, "chicken", x, y + CHICK_DROP, quorant::Dyn(std::string()));
  const MobRecord mob(game.world->mobs.get(chick));
  if (mob.exists())
    mob.set(MobRecord::BABY_TIMER, quorant::Dyn(quorant::Mathz::truncateToInt(FrameRate::get() * BABY_SECONDS)));
}

double snap(double v) { return quorant::Mathz::truncateToInt(v * 30) / 30.0; }

void drawSprite(Entity_Base& entity, quorant::Matrix4& matrix, int32_t quad, std::string_view texture, double x,
                double y) {
  if (!entity.entity) return;
  matrix.reset();
  // Half a side is 8 whole pixels, so snapping the centre puts the corners on whole pixels too.
  matrix.translate(-SIDE / 2, -SIDE / 2);
  matrix.translate(snap(x), snap(y));
  static std::vector<double> corners(18);
  quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, SIDE, SIDE), matrix, corners);
  const quorant::Rectangle& clip = Textures::getTexture(texture);
  entity.entity->updateQuad(quad, std::nullopt, quorant::Point(clip.x, clip.y),
                            quorant::Point(clip.get_width(), clip.get_height()), std::nullopt, &corners);
}

void blank(Entity_Base& entity, int32_t quad) {
  // A quad that is already empty is not written again, so this can be called repeatedly.
  if (!entity.entity || entity.entity->holdsEmptyQuadAt(quad, quorant::Vector3())) return;
  entity.entity->updateQuad(quad, quorant::Vector3(), quorant::Point(), quorant::Point(), quorant::Point());
}

}  // namespace varnel::thrown_flight
