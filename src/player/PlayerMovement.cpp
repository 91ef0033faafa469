// The player's movement: the physical step of every frame (walking, sprinting,
// sneaking, jumping, falling, climbing, swimming and breath, flight, contact damage, frost
// walking).
//
// Positions and speeds come from saves and commands unchecked: every cell read goes through the
// grid's range-checked conversion, so a position far outside reads as air, never as an edge cell.
#include "player/PlayerMovement.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "crafting/CraftingTables.hpp"
#include "globalsave/GlobalSave.hpp"
#include "particles/Particle_Dust.hpp"
#include "platform/InputTypes.hpp"
#include "player/PlayerModel.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Random.hpp"
#include "quorant/Sound.hpp"
#include "world/CellCoords.hpp"
#include "world/EffectRecord.hpp"
#include "world/FrameRate.hpp"
#include "world/PlayerState.hpp"
#include "world/World.hpp"
#include "world/WorldQueries.hpp"

namespace varnel {

using quorant::Dyn;

namespace player_movement_detail {

const std::string UNDERWATER_SOUND = "underwater_0";
constexpr double UNDERWATER_LOOP_SECONDS = 1.703;
constexpr int32_t UNDERWATER_LOOPS = 1000000;
// Kept as a named constant because `cellId` and the `at` lambda return a reference, which must
// outlive the call.
const std::string AIR_ID = "air";

bool keyHeld(int32_t code) {
  return code != 0 && quorant::Quorant::instance && quorant::Quorant::instance->keyDown(code) != 0;
}
bool keyDoubled(int32_t code) {
  return code != 0 && quorant::Quorant::instance && quorant::Quorant::instance->keyDownDouble(code) == 1;
}
// The key bound to an action; 0 (no key) when it is unbound, so that an unbound action never
// matches the window layer's 0 for keys it does not know.
int32_t boundKey(std::string_view action) {
  auto code = GlobalSave::getKeyBinding(action);
  return code ? *code : 0;
}
// An action's bound key or its fixed key (the arrows).
bool actionHeld(std::string_view action, int32_t fixedKey) { return keyHeld(boundKey(action)) || keyHeld(fixedKey); }
bool actionDoubled(std::string_view action, int32_t fixedKey) {
  return keyDoubled(boundKey(action)) || keyDoubled(fixedKey);
}
bool upHeld() {
  return actionHeld("up", platform::KeyCode::UP) || (GlobalSave::spaceJump && keyHeld(platform::KeyCode::SPACE));
}
bool upDoubled() {
  return actionDoubled("up", platform::KeyCode::UP) ||
         (GlobalSave::spaceJump && keyDoubled(platform::KeyCode::SPACE));
}

// The id at a cell given in wide integers: "air" outside the grid's range.
const std::string& cellId(const World& w, int64_t x, int64_t y) {
  // The test runs on the wide values before the cast to 32 bits, so a far coordinate cannot wrap
  // round to a real cell. Both limits themselves count as outside.
  constexpr int64_t lo = -static_cast<int64_t>(CellCoords::LIMIT);
  constexpr int64_t hi = static_cast<int64_t>(CellCoords::LIMIT);
  if (x <= lo || x >= hi || y <= lo || y >= hi) return AIR_ID;
  return w.getFG(static_cast<int32_t>(x), static_cast<int32_t>(y));
}
bool inRange(int64_t v) { return v > -static_cast<int64_t>(CellCoords::LIMIT) && v < static_cast<int64_t>(CellCoords::LIMIT); }

bool isTrue(std::string_view id, BlockProp prop) { return BlockTraits::isTrue(id, prop); }
bool hasValue(std::string_view id, BlockProp prop) { return BlockTraits::isSet(id, prop); }

// A worn piece's enchantment: the extras record (element 2) of armour slot `slot` has `key`.
bool armourHas(const World& w, int32_t slot, std::string_view key) {
  // A slot that holds no array or list, or whose extras are not a keyed record, simply has no
  // enchantment.
  Dyn piece = w.armors.get(slot);
  if (!piece.isArray() && !piece.isList()) return false;
  Dyn extras = piece.get(2);
  return extras.isKeyed() && extras.has(key);
}
bool frostWalker(const World& w) { return armourHas(w, 3, "frostWalker1") || armourHas(w, 3, "frostWalker2"); }
// Callers ask this only after `frostWalker`; without the second level it answers 2 even for boots
// that have no enchantment.
int32_t frostRadius(const World& w) { return armourHas(w, 3, "frostWalker2") ? 3 : 2; }

// The tail rule for doors: the three-character tail begins with "dr".
bool isDoorPart(std::string_view id) { return id.size() >= 3 && id.substr(id.size() - 3, 2) == "dr"; }

double frac1(double v) {
  double f = std::fmod(v, 1.0);
  return f < 0 ? f + 1 : f;
}

}  // namespace player_movement_detail

// An effect is on only while its entry is a record: an entry of another kind (an edited save)
// counts as no effect, instead of raising an error that would end the game.
bool PlayerMovement::movementEffectOn(std::string_view id) const {
  return game_.world && game_.world->effects.get(id).isKeyed();
}

// An effect that is off and a level that is not a number both read as 0, so callers can multiply
// by the result without a test of their own.
double PlayerMovement::movementEffectLevel(std::string_view id) const {
  if (!movementEffectOn(id)) return 0;
  Dyn level = game_.world->effects.get(id).get(EffectRecord::LEVEL);
  return level.isNumber() ? level.asFloat() : 0;
}

// One frame of movement, in an order that matters: ground state first, then forces and walls, the
// move, breath, gravity, and the keys last. Key presses therefore change the speed that the next
// frame moves by. `worldY` grows downward while rows grow upward, and outside game mode 3 a
// positive `xSpeed` goes left and a positive `ySpeed` goes up. Speeds count in thirtieths of a
// block per frame.
void PlayerMovement::doPlayerLogic() {
  using namespace player_movement_detail;
  World& w = *game_.world;
  const double fps = FrameRate::get();
  const int32_t particles = GlobalSave::particles;

  blockX = CellCoords::floor(w.worldX);
  blockY = CellCoords::floor(-w.worldY);
  // Beyond the grid's range the cells around the player all read as air, and the current and frost
  // code is skipped or returns early.
  const bool placed = inRange(blockX) && inRange(blockY);
  auto at = [&](int64_t dx, int64_t dy) -> const std::string& {
    if (!placed) return AIR_ID;
    return cellId(w, static_cast<int64_t>(blockX) + dx, static_cast<int64_t>(blockY) + dy);
  };
  auto probe = [&](double x, double y, double width, double height, double step, bool fenceTops) {
    return game_.collision(x, y, width, height, step, fenceTops);
  };
  // The two samples lie 0.3 blocks either side of the centre, so sand or slime under just one foot
  // still counts.
  standingOn1 = w.getFG(w.worldX + 0.3, static_cast<double>(blockY));
  standingOn2 = w.getFG(w.worldX - 0.3, static_cast<double>(blockY));

  // Free flight: no collision probe is made and nothing below runs, so there is no gravity, damage
  // or breath. The sign of `xSpeed` is the reverse of the walking code: here left subtracts and
  // the position adds the speed.
  if (w.gamemode == 3) {
    const double d = 0.94;
    keysX = false;
    if (!game_.cantMove) {
      if (actionHeld("left", platform::KeyCode::LEFT)) {
        w.xSpeed -= FrameRate::migrateAcc(1, d);
        game_.model.characterXScale = 1;
        keysX = hasMoved = true;
      } else {
        leftSprinting = 0;
      }
      if (actionHeld("right", platform::KeyCode::RIGHT)) {
        w.xSpeed += FrameRate::migrateAcc(1, d);
        game_.model.characterXScale = -1;
        keysX = hasMoved = true;
      } else {
        rightSprinting = 0;
      }
      if (upHeld()) {
        w.ySpeed += FrameRate::migrateAcc(1, d);
        hasJumped = true;
      }
      if (actionHeld("down2", platform::KeyCode::DOWN)) w.ySpeed -= FrameRate::migrateAcc(1, d);
    }
    // The square root spreads the factor over two frames: two frames in a row together keep 0.94
    // of the speed. The drag and friction factors further down are written the same way.
    w.xSpeed *= std::sqrt(d);
    w.ySpeed *= std::sqrt(d);
    w.worldX += w.xSpeed / 30;
    w.worldY -= w.ySpeed / 30;
    game_.resetCamera();
    return;
  }

  // 1-2. Surroundings and sneaking.
  blockAtFeet = at(0, 0);
  // Rows go upward from the feet, so while standing the feet cell is the block stood on, and the
  // body fills the leg and head cells.
  blockAtLegs = at(0, 1);
  blockAtHead = at(0, 2);
  sneaking = actionHeld("down", platform::KeyCode::DOWN) && !w.fly && w.sleepingAnimation == 0 && !game_.cantMove;

  // 3. Ground.
  if (probe(w.worldX - 0.3, w.worldY + 1.0 / 30, 0.6, 0, 0.1, false)) {
    falling = false;
  } else {
    double f = frac1(-w.worldY);
    if (blockAtFeet == "st" && f < 0.5 && !w.fly) {
      double period = fps * 8 / 25;
      // While sneaking, the player drops 0.6 blocks each time the tick is a multiple of the
      // period, 8 frames at 25 frames a second, and so climbs down through the "st" cells.
      if (sneaking && period > 0 && std::fmod(static_cast<double>(w.tick), period) == 0) {
        w.worldY += 0.6;
      } else if (std::abs(0.5 - f) > 1.0 / 15) {
        // Lifts the feet to the middle of the cell: at -5.2 the fraction is 0.2, so 0.3 is taken
        // off and the feet stand at -5.5. Within a fifteenth of a block nothing moves, which
        // avoids jitter.
        w.worldY -= 0.5 - f;
      }
      falling = false;
    } else if (!wasFalling && w.ySpeed <= 0 &&
               (isTrue(blockAtFeet, BlockProp::STAIR_BLOCK) || isTrue(at(0, -1), BlockProp::STAIR_BLOCK)) && !w.fly) {
      // Walking down stairs: a player who stood last frame and is not rising is set half a block
      // lower and stays grounded, so no fall or landing is counted at each step.
      w.worldY += 0.5;
      falling = false;
    } else {
      falling = true;
    }
  }

  // 4. Landing.
  if (!falling) {
    if (wasFalling) {
      // The impact speed, positive for a fall, has to be taken before `ySpeed` is cleared below;
      // the bounce and the fall damage both work from it.
      wasFallingSpeed = -w.ySpeed;
      if (frostWalker(w)) doFrostWalker(blockX, blockY, frostRadius(w));
    }
    w.ySpeed = 0;
  }

  // 5. Landing effects.
  if (wasFalling && !falling && w.riding.empty()) {
    // The counter is set to 3 by a landing and drops by one in every other frame, so a landing
    // less than three frames after the last makes no sound or dust.
    if (wasFallingAndNotFalling < 1) {
      if (standingOn1 == "sd" || standingOn2 == "sd") {
        spawnDust(5 * (particles - 1));
        game_.blockSound(blockX, blockY, 0, 0);
      } else if (standingOn1 == "slimeb" || standingOn2 == "slimeb") {
        game_.addParticles("slime", 0, 5, {w.worldX, 0}, {w.worldY, 0});
        game_.requestSound("slimeblockland");
      } else {
        game_.blockSound(blockX, blockY, 0, 0);
      }
    }
    wasFallingAndNotFalling = 3;
    if (blockAtFeet.starts_with("bed")) {
      // A bed keeps 0.6 of the impact: a fall at 19 counts as 11.4 and does no harm, one at 20
      // counts as 12 and does.
      wasFallingSpeed *= 0.6;
    } else if (blockAtFeet == "slimeb" && !sneaking) {
      if (wasFallingSpeed > 3) {
        // An impact of 10 bounces back at (10 - 2.5) * 0.78 = 5.85. Clearing the impact speed
        // spares the player the fall damage below; sneaking skips this branch, so both the bounce
        // and the protection are lost.
        w.ySpeed = std::max(wasFallingSpeed - 2.5, 0.0) * 0.78;
        wasFallingSpeed = 0;
        w.worldY -= 0.5 * w.ySpeed / 30;
      } else {
        w.ySpeed = 0;
      }
    }
    if (wasFallingSpeed > 11.5) fallDamage();
  } else {
    wasFallingAndNotFalling -= 1;
  }

  // 6. Creative flight.
  if (w.gamemode == 1 && w.fly) {
    w.ySpeed *= std::sqrt(0.2);
    // With `falling` cleared, the gravity step further down leaves a flying player at their
    // height.
    falling = false;
  }

  // 7. Suffocation.
  if (hasValue(blockAtLegs, BlockProp::WALK_THROUGH_BLOCK_HIT) || isDoorPart(blockAtLegs) || blockAtLegs == "lp") {
    // Reset in each free frame, so getting stuck again hurts at once instead of after the rest of
    // an old countdown.
    suffocate = 0;
  } else {
    if (suffocate == 0) {
      // Hurts in the first stuck frame and then every fifteenth, as the countdown also loses one
      // in the frame that sets it.
      suffocate = 15;
      game_.ouch(1, 1, "suffocate");
    }
    suffocate -= 1;
    if (!player_state::isRiding(w)) {
      // The push goes half a block towards the first free neighbour, tried in the order left,
      // right, above, then below. With none free the player stays stuck and keeps being hurt.
      auto passable = [&](int64_t dx, int64_t dy) { return hasValue(at(dx, dy), BlockProp::WALK_THROUGH_BLOCK_HIT); };
      if (passable(-1, 1)) w.worldX -= 0.5;
      else if (passable(1, 1)) w.worldX += 0.5;
      else if (passable(0, 2)) w.worldY -= 0.5;
      else if (passable(0, 0)) w.worldY += 0.5;
      else if (passable(0, -1)) w.worldY += 0.5;
    }
  }

  // 8. Depth strider.
  double ds = armourHas(w, 3, "depthStrider1")   ? 0.4
              : armourHas(w, 3, "depthStrider2") ? 0.7
              : armourHas(w, 3, "depthStrider3") ? 1.0
                                                 : 0.0;

  // 9. Currents, the leg row and then the head row.
  for (int64_t row = 1; row <= 2 && placed; ++row) {
    int64_t cy = static_cast<int64_t>(blockY) + row;
    // Flying ignores currents, and a cell with no water record has none.
    if (!inRange(cy) || w.fly) continue;
    int32_t cx = blockX;
    int32_t r = static_cast<int32_t>(cy);
    if (!w.water.has(cx, r)) continue;
    Dyn levels = w.getWater(cx, r);
    double a = levels.get(0).asFloat();
    double b = levels.get(1).asFloat();
    // The push goes towards the lower level: left when the first is lower, right when the second
    // is, none when they are equal. The third depth strider level makes `1 - ds` zero, so no push
    // is asked for.
    if (b >= a) {
      if (a < b) w.xSpeed += FrameRate::migrateAcc(1 - ds, 0.55);
    } else {
      w.xSpeed -= FrameRate::migrateAcc(1 - ds, 0.55);
    }
    Dyn state = w.getState(cx, r);
    double s = state.isNumber() ? state.asFloat() : 0;
    if (s == 1) w.ySpeed += FrameRate::migrateAcc(3, 0.42);
    else if (s == -1 && falling) w.ySpeed -= FrameRate::migrateAcc(2, 0.42);
  }

  // 10. Walls and the head.
  double shift = std::floor(-0.5 * w.xSpeed) / 30;
  double rightX = w.worldX + 2.0 / 3;
  // When sprinting at a stair the probe reaches further ahead by half the speed: at `xSpeed` -8
  // that is 4/30 of a block.
  if (rightSprinting >= 1 && isTrue(at(1, 1), BlockProp::STAIR_BLOCK)) rightX += shift;
  double leftX = w.worldX - 2.0 / 3;
  if (leftSprinting >= 1 && isTrue(at(-1, 1), BlockProp::STAIR_BLOCK)) leftX += shift;
  // The strip ends 2/3 of a block above the feet, so a half-height step does not count as a wall
  // and is climbed by the lifting loop in the move.
  if (probe(rightX, w.worldY - 11.0 / 6, 0, 7.0 / 6, 2.0 / 15, true)) {
    // Read by the walking keys later in this same frame and opened again at the end of the step.
    rightable = false;
    rightSprinting = 0;
    if (w.xSpeed < 0) w.xSpeed = 0;
  }
  if (probe(leftX, w.worldY - 11.0 / 6, 0, 7.0 / 6, 2.0 / 15, true)) {
    leftable = false;
    leftSprinting = 0;
    if (w.xSpeed > 0) w.xSpeed = 0;
  }
  bool jumpBlocked = false;
  if (probe(w.worldX - 1.0 / 6, w.worldY - 2, 1.0 / 3, 0, 2.0 / 15, false)) {
    jumpBlocked = true;
    if (w.ySpeed > 0) {
      // Hitting the head turns a rise into a fall at half the speed: 9 becomes -4.5, and the
      // player is moved down 0.15 blocks at once.
      w.ySpeed = -std::abs(0.5 * w.ySpeed);
      w.worldY -= w.ySpeed / 30;
    }
  }

  // 11. Drag.
  if (!w.fly) {
    if (blockAtLegs == "web" || blockAtHead == "web") {
      leftSprinting = rightSprinting = 0;
      w.xSpeed *= std::sqrt(0.2);
      w.ySpeed *= std::sqrt(0.2);
    }
    if (blockAtFeet == "ssd" || blockAtFeet == "slimeb") w.xSpeed *= std::sqrt(0.5);
    if (blockAtLegs == "wr" || blockAtHead == "wr") {
      leftSprinting = rightSprinting = 0;
      // Depth strider weakens the water's drag as well: the factor is 0.7 without it, 0.82 at the
      // first level and 1, no drag, at the third.
      double f = 0.7 + 0.3 * ds;
      w.xSpeed *= std::sqrt(f);
      w.ySpeed *= std::sqrt(f);
    }
  }

  // 12. Riding, holds and the move itself.
  if (player_state::isRiding(w) || (game_.ENDING && w.mobs.has(*game_.ENDING))) {
    if (game_.ranWorldLogicOnce) w.xSpeed = w.ySpeed = 0;
  } else if (game_.ranWorldLogicOnce) {
    w.riding.clear();
    if (std::abs(w.xSpeed) < 0.125) w.xSpeed = 0;
    if (std::abs(w.ySpeed) < 0.1) {
      // Too slow to move: the player only settles 1/30 of a block when there is a gap under the
      // feet with ground just below it.
      w.ySpeed = 0;
      if (!probe(w.worldX, w.worldY - 1.0 / 30, 0, 0, 1.0 / 30, false) &&
          probe(w.worldX, w.worldY + 1.0 / 15, 0, 0, 1.0 / 30, false))
        w.worldY += 1.0 / 30;
    } else {
      // Moves the whole distance first and then backs out of whatever it entered. `half` cannot be
      // zero here, since slower speeds took the other branch, so `s` is 2 or -2 with the sign of
      // the speed.
      w.worldY -= w.ySpeed / 30;
      double half = std::abs(0.5 * w.ySpeed);
      double s = w.ySpeed / half;
      // A saved speed can be anything: the probes stay bounded by the grid's height.
      double n = std::min(std::floor(half), static_cast<double>(CellCoords::MAX_ROWS) * 30);
      double m = 0;
      for (; m <= n; m += 1) {
        // Stops at the first free place, probed where this frame's sideways move will bring the
        // player. Falling at -10, two blocked probes leave `m` at 2 and lift the feet by 4/30 of a
        // block.
        if (!probe(w.worldX - (9 + w.xSpeed) / 30, w.worldY + (s * m - 4) / 30, 0.6, 0, 1.0 / 30, false)) break;
      }
      w.worldY += s * m / 30;
    }
    // The sideways move goes in five parts, so that steps and edges are looked for along the way
    // and not just at its end.
    for (int32_t sub = 0; sub < 5; ++sub) {
      if (game_.sneakingOrUsingItem() && !falling && !w.fly && w.xSpeed != 0) {
        double x = w.xSpeed > 0 ? w.worldX - 0.3 : w.worldX - 7.0 / 30;
        // With no ground within 2/3 of a block under the feet, a player sneaking or using an item
        // stops at the edge; a half-height step down is still allowed.
        if (!probe(x, w.worldY, 8.0 / 15, 2.0 / 3, 1.0 / 6, true)) {
          w.xSpeed = 0;
          break;
        }
      }
      w.worldX -= w.xSpeed / 5 / 30;
      // Climbs low steps by at most 9 * 1/15 = 0.6 blocks, and only as long as the feet are
      // blocked and the head has room.
      for (int32_t up = 0; up < 9; ++up) {
        if (!probe(w.worldX - 0.3, w.worldY - 2.0 / 15, 0.6, 1.0 / 30, 0.1, false)) break;
        if (probe(w.worldX - 0.3, w.worldY - 11.0 / 6, 0.6, 1.0 / 30, 0.1, false)) break;
        w.worldY -= 1.0 / 15;
        w.ySpeed = 0;
      }
    }
  }

  // 13. Water and breath.
  breathe(at);

  // 14. Gravity and friction.
  if (falling) {
    w.xSpeed *= isTrue(blockAtLegs, BlockProp::LIQUID) ? std::sqrt(0.55) : std::sqrt(0.6);
    w.ySpeed -= FrameRate::migrateAcc(2, 0.94);
  } else {
    w.xSpeed *= (blockAtFeet == "ice" || blockAtFeet == "fice") ? std::sqrt(0.9) : std::sqrt(0.7);
  }

  // 15. Climbing.
  if (isTrue(blockAtLegs, BlockProp::CLIMBABLE) && !w.fly) {
    // Comes after gravity, so the damping also holds back the speed gravity has just added, and
    // sneaking on a ladder or "rp" can bring a slow slide to a full stop.
    w.ySpeed *= std::sqrt(0.75);
    if ((blockAtLegs == "ladder" || blockAtLegs == "rp") && sneaking && std::abs(w.ySpeed) < 5) w.ySpeed = 0;
  }

  // 16. Contact damage.
  double contactPeriod = fps / 25 * 15;
  // The period is 15 frames at 25 frames a second and 36 at 60, so damage comes at the same pace
  // at either rate.
  if (contactPeriod > 0 && std::fmod(static_cast<double>(w.tick), contactPeriod) == 0) {
    auto touches = [&](std::string_view id) {
      // The feet cell counts only while falling, because for a standing player it is the ground
      // and not something the body is in.
      return (blockAtFeet == id && falling) || blockAtLegs == id || blockAtHead == id;
    };
    if ((blockAtFeet == "ct" || blockAtLegs == "ct" || blockAtHead == "ct") && !sneaking) game_.ouch(1, 1, "cactus");
    if (touches("la")) game_.ouch(1, 5, "lava");
    else if (touches("ad")) game_.ouch(1, 5, "acid");
    else if (blockAtFeet == "magma" && !sneaking && !frostWalker(w)) game_.ouch(1, 2, "lava");
  }

  // 17. Steps.
  if (w.riding.empty()) {
    distanceX += std::abs(w.xSpeed) / 30;
    // Counts the distance from the speed, in blocks. The part beyond one block is dropped by the
    // reset, not carried into the next step.
    if (distanceX > 1) {
      if (frostWalker(w)) doFrostWalker(blockX, blockY, frostRadius(w));
      distanceX = 0;
      if (!isTrue(blockAtFeet, BlockProp::WALK_THROUGH_BLOCK_HIT)) game_.blockSound(blockX, blockY, 0, 0);
    }
  }

  // 18. Walking keys.
  keysX = false;
  if (!game_.cantMove) {
    auto bonus = [&](std::string_view id) {
      if (!movementEffectOn(id)) return 0.0;
      Dyn perLevel = game_.tables.effectData.get(id).get(EffectData::PER_LEVEL);
      // Level times the table's percentage: level 2 at 20 per level gives 0.4. Slowness is added
      // like speed, so it slows only through a negative table value.
      return movementEffectLevel(id) * (perLevel.isNumber() ? perLevel.asFloat() : 0) / 100;
    };
    const double s = (1 + bonus("speed") + bonus("slowness")) * 2.2;
    const bool slow = game_.sneakingOrUsingItem();
    // Sneaking or using an item fixes the acceleration at 0.5, whatever the effects; otherwise a
    // sprint adds a flat 2.2, which doubles the plain value.
    auto accel = [&](int32_t sprinting) { return slow ? 0.5 : sprinting != 0 ? s + 2.2 : s; };
    auto sandDust = [&](int32_t sprinting) {
      if (sprinting != 0 && (standingOn1 == "sd" || standingOn2 == "sd") && particles == 3 && w.riding.empty())
        spawnDust(1);
    };
    if (actionHeld("right", platform::KeyCode::RIGHT)) {
      rightKey = true;
      if (rightable) {
        game_.model.characterXScale = -1;
        w.xSpeed -= FrameRate::migrateAcc(accel(rightSprinting), 0.7);
        keysX = hasMoved = true;
        sandDust(rightSprinting);
      }
    } else {
      rightKey = false;
      rightSprinting = 0;
    }
    // Handled after the right key, so with both keys held and no wall near, the figure faces left.
    if (actionHeld("left", platform::KeyCode::LEFT)) {
      leftKey = true;
      if (leftable) {
        game_.model.characterXScale = 1;
        w.xSpeed += FrameRate::migrateAcc(accel(leftSprinting), 0.7);
        keysX = hasMoved = true;
        sandDust(leftSprinting);
      }
    } else {
      leftKey = false;
      leftSprinting = 0;
    }
  }

  // 19. Jumping and climbing up.
  if (!game_.cantMove) {
    jumpTimer -= 1;
    if (upHeld()) {
      upKey = true;
      hasJumped = true;
      // Applies at the top of a climb: the feet cell is climbable but none of the three cells
      // above it is.
      bool climbFeet = isTrue(blockAtFeet, BlockProp::CLIMBABLE) && !isTrue(at(0, 1), BlockProp::CLIMBABLE) &&
                       !isTrue(at(0, 2), BlockProp::CLIMBABLE) && !isTrue(at(0, 3), BlockProp::CLIMBABLE);
      bool climbLegs = isTrue(blockAtLegs, BlockProp::CLIMBABLE) &&
                       isTrue(blockAtHead, BlockProp::WALK_THROUGH_BLOCK_HIT);
      auto flyUp = [&] {
        w.ySpeed = 3.5;
        w.worldY -= 3.5 / 30;
      };
      if (climbFeet || climbLegs) {
        if (!jumpBlocked) {
          if (w.fly) {
            flyUp();
          } else {
            double c = isTrue(blockAtLegs, BlockProp::LIQUID_COLLISION) ? 4.4 : 3;
            if (w.ySpeed < 10) w.ySpeed += FrameRate::migrateAcc(c, 0.7);
            // Lifts the feet clear of the ground; otherwise the ground check of the next frame
            // would set the new upward speed back to zero.
            if (!falling) w.worldY -= c * 0.5 / 30;
          }
        }
      } else if (jumpTimer >= 1) {
        if (w.fly && !jumpBlocked && !falling) flyUp();
      } else {
        bool onStick = blockAtFeet == "st" && at(0, 1) != "st";
        // Holding the key jumps again only after this wait, 6 frames at 25 frames a second or 12
        // at the top of an "st" column. The wait starts even when the head is blocked.
        jumpTimer = static_cast<int32_t>(std::floor(fps / 25 * (onStick ? 12 : 6)));
        if (!jumpBlocked) {
          // In mid-air the result is 0 and there is no jump, except from a web, which allows a
          // weak one even while falling.
          double p = (blockAtFeet.starts_with("bed") && !falling)       ? 17
                     : (blockAtFeet == "web" || blockAtLegs == "web") ? 2
                     : !falling                                        ? 15
                                                                       : 0;
          if (blockAtFeet == "slimeb" && !falling) game_.requestSound("slimeblockjump");
          if (p > 0) {
            p += movementEffectLevel("jumpboost") * 3.5;
            // Half of `p` becomes the speed: 15 gives 7.5, and a jump boost of level 2 gives (15 +
            // 7) * 0.5 = 11. A player already rising at `p` or faster, as after a hard slime
            // bounce, keeps that speed.
            if (p > w.ySpeed) {
              w.ySpeed = p * 0.5;
              w.worldY -= w.ySpeed / 30;
            }
          }
        }
      }
    } else {
      upKey = false;
    }
  }

  // 20. Creative descent.
  if (w.gamemode == 1 && w.fly && actionHeld("down2", platform::KeyCode::DOWN))
    w.ySpeed -= FrameRate::migrateAcc(30, 0.7);

  // 21. End of the step.
  wasFalling = falling;
  falling = false;
  wasRightable = rightable;
  wasLeftable = leftable;
  // Both sides count as open until the next frame's wall probes close them.
  leftable = rightable = true;
  wasSprinting = leftSprinting != 0 || rightSprinting != 0;
  if (game_.sneakingOrUsingItem()) {
    leftSprinting = rightSprinting = 0;
  } else {
    // A running sprint counts its frames from 1, with 0 meaning none, and ends after 15 seconds'
    // worth of them.
    if (leftSprinting >= 1) ++leftSprinting;
    if (rightSprinting >= 1) ++rightSprinting;
  }
  const double sprintEnd = fps * 15;
  if (leftSprinting >= sprintEnd) leftSprinting = 0;
  if (rightSprinting >= sprintEnd) rightSprinting = 0;
  if (w.food <= 300) leftSprinting = rightSprinting = 0;
  bool screensClosed = !game_.inventoryOpen() && !game_.pauseScreenOpen();
  if (screensClosed) {
    if (w.food > 300) {
      // Comes after the checks that cancel a sprint, so a new one survives to the next frame.
      // Another double press starts the count again.
      if (actionDoubled("left", platform::KeyCode::LEFT)) leftSprinting = 1;
      if (actionDoubled("right", platform::KeyCode::RIGHT)) rightSprinting = 1;
    }
    if (w.gamemode == 1 && upDoubled()) w.fly = !w.fly;
  }
  game_.resetCamera();
}

// Uses the cells found earlier in the frame and leaves the depth under water in `deepness`, 0 when
// the head is out. Entering and leaving are told apart by `inWater`, which still holds the last
// state until the end of each branch.
void PlayerMovement::breathe(const std::function<const std::string&(int64_t, int64_t)>& at) {
  using namespace player_movement_detail;
  World& w = *game_.world;
  const int32_t particles = GlobalSave::particles;
  game_.deepness = 0;
  bool underWater = blockAtHead == "sw";
  if (blockAtHead == "wr") {
    int64_t hy = static_cast<int64_t>(blockY) + 2;
    // Water without a level record counts as covering the head; with one, either level has to
    // reach 9.
    if (!inRange(hy) || !w.water.has(blockX, static_cast<int32_t>(hy))) {
      underWater = true;
    } else {
      Dyn levels = w.getWater(blockX, static_cast<int32_t>(hy));
      underWater = levels.get(0).asFloat() >= 9 || levels.get(1).asFloat() >= 9;
    }
  }
  std::shared_ptr<quorant::Sound> sound = quorant::AssetManager::getSound(UNDERWATER_SOUND);
  if (!underWater) {
    w.air = 11;
    airTimer = 30;
    // Air is refilled at once, but the splash and the end of the sound wait for five frames out of
    // the water, so bobbing at the surface does not repeat them.
    if (startUnderwaterTimer >= 1) {
      startUnderwaterTimer -= 1;
      return;
    }
    if (inWater && particles != 1) {
      for (int32_t i = 0; i < 10 * (particles - 1); ++i)
        game_.addParticles("water", 1, 0, {w.worldX - 0.5, 1}, {w.worldY - 1, 0});
    }
    if (inWater) game_.requestSound("splash");
    inWater = false;
    if (sound) sound->stop();
    return;
  }
  startUnderwaterTimer = 5;
  Dyn cap = w.armors.get(0);
  if ((cap.isArray() || cap.isList()) && cap.size() >= 1 && !cap.get(2).isKeyed()) {
    while (cap.size() < 3) cap.push(Dyn());
    cap.set(2, Dyn::map());
  }
  if (movementEffectOn("waterbreathing")) {
    airTimer = 60;
    w.air = 11;
  } else {
    int32_t sides = armourHas(w, 0, "respiration1")   ? 2
                    : armourHas(w, 0, "respiration2") ? 4
                    : armourHas(w, 0, "respiration3") ? 6
                                                      : 1;
    // With respiration the timer drops in only one frame out of 2, 4 or 6 on average, so the air
    // lasts that many times longer.
    if (sides == 1 || static_cast<int32_t>(std::floor(quorant::Random::uniform() * sides)) == 0) airTimer -= 1;
  }
  if (airTimer < 1) {
    // The surface leaves the timer at 30 and 11 units of air, so without respiration the last unit
    // goes after 30 + 10 * 60 = 630 frames and the first harm comes at 690, then every 60 frames.
    airTimer = 60;
    if (w.air >= 1) w.air -= 1;
    else game_.ouch(1, 1, "water");
  }
  if (static_cast<int32_t>(std::floor(quorant::Random::uniform() * 10)) == 0 && particles != 1)
    game_.addParticles("water", 1, 0, {w.worldX, 0}, {w.worldY - 2, 0});
  if (!inWater) {
    if (particles != 1)
      for (int32_t i = 0; i < 10; ++i) game_.addParticles("water", 1, 0, {w.worldX, 0}, {w.worldY - 2.5, 0});
    // Started only on entering the water; the sound then loops until the surface branch stops it.
    if (sound) sound->play(1, 0, 0, UNDERWATER_LOOP_SECONDS, UNDERWATER_LOOPS);
  }
  inWater = true;
  int32_t depth = 1;
  // Counts upward from the head row to the first cell that is not liquid. The bound ends the count
  // even if no such cell is met.
  for (int64_t dy = 2; depth < CellCoords::MAX_ROWS + 2; ++dy) {
    const std::string& id = at(0, dy);
    if (!isTrue(id, BlockProp::LIQUID) && id != "sw") break;
    ++depth;
  }
  game_.deepness = depth;
  if (movementEffectOn("waterbreathing")) game_.deepness = static_cast<int32_t>(std::floor(game_.deepness * 0.8 + 0.5));
  // Deeper is louder, up to full volume: a depth of 4 plays at 0.4, and 10 or more at 1.
  if (sound) sound->set_volume(std::min(game_.deepness / 10.0, 1.0));
}

// Turns the impact speed into damage: each point uses up less of the speed above 7 than the one
// before (4.5, 3.5, 2.5, 1.5, then 0.5 each). An impact of 12 leaves 5, which makes 2 points; one
// of 20 leaves 13, which makes 7. The remainder goes back into `wasFallingSpeed` and is below
// zero.
void PlayerMovement::fallDamage() {
  double wv = wasFallingSpeed - 7;
  int32_t count = 0;
  bool heavy = false;
  for (int32_t i = 1; wv >= 0; ++i) {
    wv -= std::max(0.5 * (11 - 2 * i), 0.5);
    count = i;
    if (i >= 6) heavy = true;
  }
  wasFallingSpeed = wv;
  // The boost lowers the points, at level 1 by 2 and at level 2 by 4, but `heavy` keeps the value
  // from before the reduction.
  if (movementEffectOn("jumpboost")) count -= static_cast<int32_t>(std::ceil(movementEffectLevel("jumpboost") * 1.75));
  if (count > 0) game_.ouch(heavy ? 2 : 1, count, "fall");
}

// Freezes full water in the one row `y`, up to `radius` cells to each side: 5 cells for 2, 7 for
// 3. Nothing happens when the cell at the centre can be walked through, so the ice spreads only
// from something the player stands on.
void PlayerMovement::doFrostWalker(int32_t x, int32_t y, int32_t radius) {
  using namespace player_movement_detail;
  World& w = *game_.world;
  if (radius < 0 || !inRange(x) || !inRange(y)) return;
  if (isTrue(w.getFG(x, y), BlockProp::WALK_THROUGH_BLOCK_HIT)) return;
  for (int64_t cx = static_cast<int64_t>(x) - radius; cx <= static_cast<int64_t>(x) + radius; ++cx) {
    if (!inRange(cx)) continue;
    int32_t c = static_cast<int32_t>(cx);
    if (w.getFG(c, y) == "wr" && world_queries::isFullWaterLevels(w.getWater(c, y))) {
      game_.requestRemove(c, y);
      w.setFG(c, y, "fice");
    }
  }
}

// A count of zero or less makes no dust, which is how the lowest particle setting turns the
// landing dust off.
void PlayerMovement::spawnDust(int32_t count) {
  const World& w = *game_.world;
  for (int32_t i = 0; i < count; ++i) Particle_Dust::create(game_, w.worldX, w.worldY, w.xSpeed);
}

}  // namespace varnel
