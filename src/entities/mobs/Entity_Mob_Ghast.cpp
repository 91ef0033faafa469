/*
 * Draws the ghast from its record's speeds and attack cooldown, the world tick and the frame rate.
 * For each tentacle, render asks swing for an angle and turns the quad about its pivot; the body
 * goes last into slot 6 and covers the tentacles' upper ends. The angle and the choice of face are
 * static functions of their arguments, with no state kept between frames.
 */
#include "entities/mobs/Entity_Mob_Ghast.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "contract/GameShared.hpp"
#include "entities/mobs/MobDrawing.hpp"
#include "quorant/Mathz.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

namespace entity_mob_ghast_detail {
constexpr double U = MobDrawing::UNIT;
constexpr int32_t TENTACLES = 6;
constexpr int32_t HALF_BRIGHT = 3;  // tentacles 1 to 3 hang behind
const quorant::Rectangle TENTACLE(193, 112, 2, 8);
const quorant::Rectangle CALM(177, 112, 16, 14);
const quorant::Rectangle ATTACKING(177, 126, 16, 14);
// Two constants of their own, close as they are.
constexpr double TENTACLE_SCALE = 9.308592;
constexpr double BODY_SCALE = 9.308716;
constexpr double LEAN_PER_SPEED = 34;
constexpr double SWAY = 5;
constexpr double ATTACK_FACE_BELOW = 15;
}  // namespace entity_mob_ghast_detail

// The order is the quad order, and the first three are drawn at half brightness. render reads six
// entries without a bounds check, so the vector must keep at least that many.
Entity_Mob_Ghast::Entity_Mob_Ghast()
    : Entity_Mob(classInfo()),
      tentaclePositions{{-22.2, 32.25}, {15.15, 19.25}, {52.5, 25.75},
                        {-52.2, 19.25}, {-14.85, 32.25}, {22.5, 25.75}} {}

double Entity_Mob_Ghast::swing(double speedX, double speedY, double facing, int64_t tick, double fps,
                               int32_t tentacle) {
  using namespace entity_mob_ghast_detail;
  // Still below a whole unit of speed either way; moving at all, the full swing.
  const double gate = std::min(2.0, std::abs(2.0 * quorant::Mathz::truncateToInt(speedY)) +
                                        std::abs(2.0 * quorant::Mathz::truncateToInt(speedX)));
  // The same wave speed in real time at any frame rate; each tentacle trails the last by 2.
  const double phase = static_cast<double>(tick) / (fps / 25) / 6 - 2.0 * tentacle;
  // The gate is 0 or 2, so the sum is either dropped or halved. With speedX 1 and facing 1 the
  // angle runs from 14.5 to 19.5 degrees; with only speedY 1 it sways 2.5 either way.
  return gate * (LEAN_PER_SPEED * speedX * facing - SWAY * std::sin(phase)) / 4;
}

bool Entity_Mob_Ghast::attacking(std::optional<double> attackCooldown) {
  // Both ends are excluded: 14 shows the attacking face, while 0 and 15 show the calm one.
  return attackCooldown && *attackCooldown > 0 && *attackCooldown < entity_mob_ghast_detail::ATTACK_FACE_BELOW;
}

const std::vector<int32_t>& Entity_Mob_Ghast::render(int32_t) {
  using namespace entity_mob_ghast_detail;
  Entity_Mob::render(TENTACLES + 1);
  if (!entity) return quadPositions;
  const MobRecord ghast(record());
  const double speedX = ghast.numberOr0(MobRecord::SPEED_X), speedY = ghast.numberOr0(MobRecord::SPEED_Y);
  const double facing = scaleX >= 0 ? 1 : -1;
  const int64_t tick = world ? world->tick : 0;
  for (int32_t i = 1; i <= TENTACLES; ++i) {
    const quorant::Point& pivot = tentaclePositions[static_cast<std::size_t>(i - 1)];
    const double a = swing(speedX, speedY, facing, tick, FrameRate::get(), i);
    MobDrawing::turn(MobDrawing::begin(*this).translate(-1 * U, -1 * U).scale2D(TENTACLE_SCALE), a)
        .translate(pivot.x * U, pivot.y * U);
    MobDrawing::closeChain(*this, 1);
    const double f = i <= HALF_BRIGHT ? 0.5 : 1;
    MobDrawing::part(*this, static_cast<std::size_t>(i - 1), TENTACLE, nullptr, nullptr, {f, f, f});
  }
  const bool angry = attacking(MobValue::number(ghast.raw(MobRecord::ATTACK_COOLDOWN)));
  // Centred on its 16 by 14 cell before scaling, then raised by unscaled texels. Its lower edge
  // lies near 32.9 (7 * 9.308716 - 32.3), just below the lowest pivots at 32.25.
  MobDrawing::begin(*this).translate(-8 * U, -7 * U).scale2D(BODY_SCALE).translate(0, -32.3 * U);
  MobDrawing::closeChain(*this, 1);
  MobDrawing::part(*this, TENTACLES, angry ? ATTACKING : CALM);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Ghast, "entities.Entity_Mob_Ghast");

}  // namespace varnel
