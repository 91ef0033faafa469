/*
 * Moves one experience orb per frame by reading and writing its record in place, then draws it as
 * a single textured quad. run() drives the frame: pull() first tries to draw the orb to the player
 * and pay it out, and only if it was not collected do gravity, block probes, movement and the
 * timeout follow. A collected or expired orb leaves through remove(), so nothing is rendered for
 * it that frame.
 */
#include "entities/Entity_XpOrb.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "contract/GameShared.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Text.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

QUORANT_REGISTER_CLASS(Entity_XpOrb, "entities.Entity_XpOrb");

namespace xp_orb_detail {
constexpr int32_t SPECTATOR = 3;
constexpr double PLAYER_CENTRE = 4.0 / 3;
constexpr double PULL_REACH_SQUARED = 16;
constexpr double COLLECT_REACH_SQUARED = 0.25;
constexpr double POINTS_PER_LEVEL = 500;
constexpr double PROBE = 1.0 / 30;
constexpr double REACH = 1.0 / 6;
constexpr double NUDGE = 1.0 / 60;
constexpr double SIDE = 0.2;
}  // namespace xp_orb_detail

Entity_XpOrb::Entity_XpOrb() : Entity_Base(classInfo()) {}

void Entity_XpOrb::init() { orbType = static_cast<int32_t>(quorant::Random::uniform() * 3 + 1); }

bool Entity_XpOrb::pull() {
  using namespace xp_orb_detail;
  World& w = *world;
  const XpOrbRecord r = record();
  const double tx = w.worldX;
  const double ty = w.worldY - PLAYER_CENTRE;
  const double dx = tx - r.x();
  const double dy = ty - r.y();
  // Squared distances avoid a root: 16 is four blocks. The negated test also makes a NaN distance
  // count as out of reach.
  if (!(dx * dx + dy * dy <= PULL_REACH_SQUARED)) return false;
  r.set_xSpeed(r.xSpeed() + FrameRate::migrateAcc(dx / (7.0 / 3), 0.97));
  r.set_ySpeed(r.ySpeed() + FrameRate::migrateAcc(dy / (7.0 / 3), 0.97));
  r.set_x(r.x() + r.xSpeed() / 3 / 30);
  r.set_y(r.y() + r.ySpeed() / 3 / 30);
  const double nx = tx - r.x();
  const double ny = ty - r.y();
  if (!(nx * nx + ny * ny <= COLLECT_REACH_SQUARED)) return false;
  // The total saturates: a world at the top of the range stays there.
  const int64_t before = w.experience;
  const int64_t after = std::min<int64_t>(INT32_MAX, std::max<int64_t>(INT32_MIN, before + r.amount()));
  // Dividing by a double keeps the fraction for floor: going from 498 to 503 compares 0 with 1 and
  // is a level-up, while 503 to 510 compares 1 with 1.
  const bool levelUp = std::floor(before / POINTS_PER_LEVEL) != std::floor(after / POINTS_PER_LEVEL);
  const std::string sound =
      levelUp ? std::string("levelup") : quorant::cat("orb", static_cast<int32_t>(quorant::Random::uniform() * 5 + 1));
  game->requestSound(sound, r.x() - w.worldX, r.y() - w.worldY);
  w.experience = static_cast<int32_t>(after);
  remove();
  return true;
}

void Entity_XpOrb::run() {
  using namespace xp_orb_detail;
  if (!game || !world) return;
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_XpOrb> self(this);
  World& w = *world;
  if (!enderDragonOrb && !onScreen(1)) return;
  // A pull that does not collect falls through, so the same frame also damps the orb, adds gravity
  // and tests the blocks.
  if (w.gamemode != SPECTATOR && pull()) return;

  const XpOrbRecord r = record();
  r.set_xSpeed(r.xSpeed() * FrameRate::migrateDampening(0.97));
  r.set_ySpeed(r.ySpeed() * FrameRate::migrateDampening(0.97) + FrameRate::migrateAcc(0.2, 0.97));
  // Width, height and step are equal, so each probe samples two by two points, 1/30 block apart;
  // the last argument leaves fence tops out.
  const auto solid = [this](double x, double y) { return game->collision(x, y, PROBE, PROBE, PROBE, false); };
  // A probe on either side: inside a block (or a gap too narrow) it only stops.
  const bool below = solid(r.x(), r.y() + REACH);
  const bool above = solid(r.x(), r.y() - REACH);
  if (below || above) {
    // y grows downward, so ground below pushes the orb up by 1/60 block. The side probes further
    // on read this corrected y.
    if (below != above) r.set_y(r.y() + (below ? -NUDGE : NUDGE));
    r.set_ySpeed(0);
  }
  const bool right = solid(r.x() + REACH, r.y());
  const bool left = solid(r.x() - REACH, r.y());
  if (right || left) {
    if (right != left) r.set_x(r.x() + (right ? -NUDGE : NUDGE));
    r.set_xSpeed(0);
  }
  // A whole number from 0 to 9 stretches the step by up to 9%: speed 3 with a = 5 moves 1.05 * 3 /
  // 30 = 0.105 block.
  const double a = static_cast<int32_t>(quorant::Random::uniform() * 10);
  const double b = static_cast<int32_t>(quorant::Random::uniform() * 10);
  r.set_x(r.x() + (1 + a / 100) * r.xSpeed() / 30);
  r.set_y(r.y() + (1 + b / 100) * r.ySpeed() / 30);

  const Dyn timeout = r.timeoutValue();
  // An integer timeout stays an integer in the record. A timeout of 1 becomes 0, and the orb is
  // removed without a last render.
  const Dyn left_ = timeout.isInt() ? Dyn(timeout.asInt() - 1) : Dyn(RecordFields::number(timeout) - 1);
  r.set_timeout(left_);
  if (RecordFields::number(left_) > 0)
    render();
  else
    remove();
}

const std::vector<int32_t>& Entity_XpOrb::render(int32_t) {
  using namespace xp_orb_detail;
  const std::vector<int32_t>& quads = Entity_Base::render(1);
  if (!entity || quads.empty()) return quads;
  const XpOrbRecord r = record();
  entityMatrix.reset();
  entityMatrix.translate(-SIDE / 2, -SIDE / 2);
  entityMatrix.translate(r.x(), r.y());
  // One buffer serves every orb and is overwritten on each render, so its contents hold only until
  // the next one.
  static std::vector<double> corners(18);
  quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, SIDE, SIDE), entityMatrix, corners);
  static const std::string STATES[] = {"1", "2", "3"};
  // Adding 3 before the remainder keeps the index from going negative for an orbType of 0, which
  // gives index 2.
  const quorant::Rectangle& clip = Textures::getTexture("particle_xporb", STATES[(orbType - 1 + 3) % 3]);
  entity->updateQuad(quads[0], std::nullopt, quorant::Point(clip.x, clip.y),
                     quorant::Point(clip.get_width(), clip.get_height()), std::nullopt, &corners);
  return quads;
}

}  // namespace varnel
