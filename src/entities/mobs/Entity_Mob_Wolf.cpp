/*
 * Draws the wolf as four quads: body, tail, collar and flame. The current frame decides nearly
 * everything: it selects the body picture and indexes the tables for the tail's place and angle,
 * the kind of collar and the flame's height. The record adds only the health, which lets a tamed
 * wolf's tail droop, and the collar's colour. The frame tables run in parallel, so a new frame
 * needs an entry in each of them.
 */
#include "entities/mobs/Entity_Mob_Wolf.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "blockdata/Colors.hpp"
#include "entities/mobs/MobDrawing.hpp"
#include "quorant/Mathz.hpp"
#include "world/MobRecord.hpp"

namespace varnel {

namespace entity_mob_wolf_detail {
constexpr double U = MobDrawing::UNIT;
constexpr double SIZE = 2.7;
constexpr int32_t LAST_WILD_FRAME = 5;
constexpr int32_t TAME_SITTING = 11;
constexpr int32_t TAME_LAST_WALK = 10;
constexpr double FULL_HEALTH = 20;
// Degrees the tamed wolf's tail droops per missing point of health.
constexpr double DROOP_PER_POINT = 4;
const quorant::Rectangle WILD_TAIL(238, 64, 8, 4);
const quorant::Rectangle TAME_TAIL(238, 68, 8, 4);
const quorant::Rectangle COLLAR_1(238, 72, 5, 4);
const quorant::Rectangle COLLAR_2(238, 76, 5, 4);
// A collar of no colour, or of one the table lacks.
constexpr std::string_view DEFAULT_COLLAR = "white";

// Frames 1 to 5 wild (standing, walking), 6 to 10 tamed (standing, walking), 11 tamed sitting.
constexpr std::array<int32_t, 11> HEAD_BOB{0, 1, 1, 0, -2, 0, 1, 1, 0, -2, 0};
// 0 is no collar, 1 takes COLLAR_1 and 2 takes COLLAR_2.
constexpr std::array<int32_t, 11> COLLAR_TYPE{0, 0, 0, 0, 0, 1, 2, 2, 1, 1, 1};
constexpr std::array<int32_t, 11> TAIL_OFFSET{0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 5};
constexpr std::array<double, 11> TAIL_ROTATION{45, 30, 21.3, 15, 23.3, -15, -15, -15, -15, -15, -15};
}  // namespace entity_mob_wolf_detail

Entity_Mob_Wolf::Entity_Mob_Wolf() : Entity_Mob(classInfo()) {}

quorant::Rectangle Entity_Mob_Wolf::bodyRegion(int32_t frame) {
  // The lower bound keeps the subtraction from overflowing at the smallest int32_t.
  const int32_t i = std::max(frame, INT32_MIN + 1) - 1;
  // The pictures stand five to a row, 22 by 16 texels each: frame 7 gives i = 6, column 1 of row
  // 1, at (150, 80). Dividing by 5.0 leaves the rounding to floor.
  return quorant::Rectangle(128 + 22 * (i % 5), 64 + 16 * std::floor(i / 5.0), 22, 16);
}

double Entity_Mob_Wolf::tailAngle(int32_t frame, int32_t health) {
  using namespace entity_mob_wolf_detail;
  double angle = MobDrawing::tableAt(TAIL_ROTATION, static_cast<int64_t>(frame) - 1);
  // At frame 7 with 12 health the angle is -15 + 8 * 4 = 17 degrees. Wild frames and the sitting
  // one keep the table's angle whatever the health.
  if (frame > LAST_WILD_FRAME && frame != TAME_SITTING) angle += (FULL_HEALTH - health) * DROOP_PER_POINT;
  return angle;
}

const std::vector<int32_t>& Entity_Mob_Wolf::render(int32_t) {
  using namespace entity_mob_wolf_detail;
  Entity_Mob::render(4);
  if (!entity) return quadPositions;
  MobRecord mob(record());
  const int32_t f = currentFrame;
  // Widened before subtracting, so no frame value can overflow.
  const int64_t at = static_cast<int64_t>(f) - 1;

  // The pivot is the point between the feet.
  MobDrawing::begin(*this).translate(-11 * U, -16 * U);
  MobDrawing::closeChain(*this, SIZE);
  MobDrawing::part(*this, 0, bodyRegion(f));

  // Puts the pivot in the middle of the tail's left edge, so the turn that follows swings the tail
  // about its root. The shift after the turn is in unscaled texels, as closeChain applies SIZE
  // last: sitting gives a height of 5 - 8 = -3.
  MobDrawing::begin(*this).translate(0, -2 * U);
  MobDrawing::turn(entityMatrix, tailAngle(f, quorant::Mathz::truncateToInt(mob.numberOr0(MobRecord::HEALTH))))
      .translate(7.5 * U, (MobDrawing::tableAt(TAIL_OFFSET, at) - 8) * U);
  MobDrawing::closeChain(*this, SIZE);
  MobDrawing::part(*this, 1, f <= LAST_WILD_FRAME ? WILD_TAIL : TAME_TAIL);

  const int32_t collar = MobDrawing::tableAt(COLLAR_TYPE, at);
  if (collar > 0) {
    const std::array<double, 3> tint = collarTint(mob.get(MobRecord::COLLAR_COLOR));
    MobDrawing::begin(*this).translate(f == TAME_SITTING ? -6 * U : -7 * U, f == TAME_LAST_WALK ? -11 * U : -10 * U);
    MobDrawing::closeChain(*this, SIZE);
    MobDrawing::part(*this, 2, collar == 2 ? COLLAR_2 : COLLAR_1, nullptr, nullptr, tint);
  } else {
    // The quad belongs to the wolf on every frame, so without this a collar drawn earlier could
    // stay visible.
    MobDrawing::hide(*this, 2);
  }
  // The flame does not pass through closeChain here, so the bob is multiplied by SIZE by hand: a
  // bob of -2 gives -5.4 - 46.5 = -51.9.
  MobDrawing::flame(*this, 3, MobDrawing::FLAME_SCALE, -17.6 * U,
                    (SIZE * MobDrawing::tableAt(HEAD_BOB, at) - 46.5) * U);
  return quadPositions;
}

std::array<double, 3> Entity_Mob_Wolf::collarTint(const std::optional<std::string>& colorId) {
  quorant::Dyn entry;
  if (colorId && Colors::colors.has(*colorId)) entry = Colors::colors.get(*colorId);
  // Catches a missing colour, an unknown one and an entry without keys alike.
  if (!entry.isKeyed()) entry = Colors::colors.get(entity_mob_wolf_detail::DEFAULT_COLLAR);
  // Holds the entry by reference and is made after the fallback, so it reads the entry finally
  // chosen; a channel that is no number counts as 0.
  const auto channel = [&entry](std::string_view key) { return MobValue::number(entry.get(key)).value_or(0); };
  return {channel(Colors::KEY_R), channel(Colors::KEY_G), channel(Colors::KEY_B)};
}

QUORANT_REGISTER_CLASS(Entity_Mob_Wolf, "entities.Entity_Mob_Wolf");

}  // namespace varnel
