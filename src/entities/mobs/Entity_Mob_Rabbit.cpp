/*
 * Draws the rabbit as one body sprite plus a flame, choosing the sprite from two numbers: a frame
 * worked out from its motion and a coat read from its record. Drawing is not read-only: a special
 * name rewrites the coat in the record, and this happens before the coat is read for the sprite.
 * The frame likewise has to be settled before the body is drawn, because the region is taken from
 * currentFrame.
 */
#include "entities/mobs/Entity_Mob_Rabbit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "entities/mobs/MobDrawing.hpp"
#include "quorant/Mathz.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

namespace entity_mob_rabbit_detail {
constexpr double U = MobDrawing::UNIT;
constexpr int32_t TOAST = 7;
constexpr int32_t MOOSE = 8;
constexpr int32_t ON_GROUND = 1, RISING = 2, FALLING = 3;
constexpr double SIZE = 1.919922;
constexpr int32_t FRAMES_PER_COAT = 4;
constexpr int32_t FRAMES_PER_ROW = 8;

// Whether the record's flag is on: a true, or a number other than 0.
bool flagOn(const quorant::Dyn& v) {
  if (v.isBool()) return v.asBool();
  return MobValue::number(v).value_or(0) != 0;
}

// Rounds toward minus infinity, where int division truncates: -1 by 8 gives -1, not 0.
int32_t floorDiv(int32_t a, int32_t b) { return static_cast<int32_t>(std::floor(static_cast<double>(a) / b)); }
}  // namespace entity_mob_rabbit_detail

Entity_Mob_Rabbit::Entity_Mob_Rabbit() : Entity_Mob(classInfo()) {}

// Counts frames from 0 across all coats, then splits the count into sheet column and row. Frame 2
// in coat 7 is 1 + 4 * 6 = 25, so column 1 of row 3, at (140, 48). The product is formed in 64
// bits and clamped before narrowing, as the coat comes from the record and may be huge.
quorant::Rectangle Entity_Mob_Rabbit::frameRegion(int32_t frame, int32_t coat) {
  using namespace entity_mob_rabbit_detail;
  const int64_t i = static_cast<int64_t>(frame - 1) + static_cast<int64_t>(FRAMES_PER_COAT) * (coat - 1);
  const int32_t index = static_cast<int32_t>(std::clamp<int64_t>(i, INT32_MIN / 2, INT32_MAX / 2));
  return quorant::Rectangle(128 + 12 * (index % FRAMES_PER_ROW), 16.0 * floorDiv(index, FRAMES_PER_ROW), 12, 16);
}

const std::vector<int32_t>& Entity_Mob_Rabbit::render(int32_t) {
  using namespace entity_mob_rabbit_detail;
  Entity_Mob::render(2);
  if (!entity || !world) return quadPositions;
  MobRecord mob(record());
  if (std::optional<std::string> name = mob.get(MobRecord::NAME)) {
    if (MobDrawing::nameIs(*name, "toast")) mob.set(MobRecord::RABBIT_TYPE, quorant::Dyn(TOAST));
    else if (MobDrawing::nameIs(*name, "moose")) mob.set(MobRecord::RABBIT_TYPE, quorant::Dyn(MOOSE));
  }
  int32_t state = ON_GROUND;
  // Positive vertical speed means rising; a speed of zero or a missing one counts as falling.
  if (flagOn(mob.raw(MobRecord::FALLING))) state = mob.get(MobRecord::SPEED_Y).value_or(0) > 0 ? RISING : FALLING;
  // Without a keyed transient store the record is empty and the offset below is 0.
  MobTmpRecord tmp(world->mobTmpData.isKeyed() ? world->mobTmpData.get(id) : quorant::Dyn());
  const int32_t frame = state + tmp.integerOr0(MobTmpRecord::ANIMATION_OFFSET);
  if (frame != currentFrame) gotoAndStop(frame);

  MobDrawing::begin(*this).translate(-6 * U, -16 * U);
  MobDrawing::closeChain(*this, SIZE);
  MobDrawing::part(*this, 0, frameRegion(currentFrame, mob.get(MobRecord::RABBIT_TYPE).value_or(1)));

  // A small tilted flame on the rabbit's back.
  if (MobDrawing::beginFlame(*this, 1)) {
    entityMatrix.translate(-8 * U, -8 * U);
    // The turn comes before the last shift, so the flame is moved straight up and not along its
    // tilt.
    MobDrawing::turn(entityMatrix, 45)
        .scale(MobDrawing::FLAME_SCALE, MobDrawing::FLAME_SCALE)
        .translate(8 * U, -18 * U);
    MobDrawing::closeChain(*this, 1);
    MobDrawing::writeFlame(*this, 1);
  }
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Rabbit, "entities.Entity_Mob_Rabbit");

}  // namespace varnel
