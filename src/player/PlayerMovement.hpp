// The player's movement between frames: the physical step (walking, sprinting, sneaking,
// jumping, falling, climbing, swimming, breath, flight, contact damage, frost walking) and the
// state it keeps about the player's keys and surroundings.
//
// Owned by the world screen (`Game::movement`), which forwards the methods it names to it. The
// step reads the world and the player through the screen it is given.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "quorant/FieldList.hpp"

namespace varnel {

class GameShared;

// The fields of the movement, reachable by name through the world screen.
#define VARNEL_PLAYER_MOVEMENT_FIELDS(X)                                                     \
  /* Jumping, breath and falling between frames. */                                          \
  X(int32_t, jumpTimer, 0)                                                                   \
  /* How visible the player is to mobs, 0 to 1. */                                           \
  X(double, visibility, 0.0)                                                                 \
  X(int32_t, airTimer, 0)                                                                    \
  X(int32_t, suffocate, 0)                                                                   \
  /* The movement keys held, and what the sides allow. */                                    \
  X(bool, upKey, false)                                                                      \
  X(bool, inWater, false) /* the player's head is in water */                                \
  X(bool, falling, false)                                                                    \
  X(bool, leftKey, false)                                                                    \
  X(bool, rightKey, false)                                                                   \
  X(bool, sneaking, false) /* the sneak key is held */                                       \
  X(bool, leftable, false)                                                                   \
  X(bool, rightable, false)                                                                  \
  X(bool, wasFalling, false)                                                                 \
  X(bool, wasLeftable, false)                                                                \
  X(bool, wasRightable, false)                                                               \
  X(double, wasFallingSpeed, 0.0)                                                            \
  X(int32_t, startUnderwaterTimer, 0)                                                        \
  X(int32_t, wasFallingAndNotFalling, 0)                                                     \
  /* Sprinting: a double press on a side starts it. */                                       \
  X(bool, keysX, false)                                                                      \
  X(int32_t, leftSprinting, 0)                                                               \
  X(int32_t, rightSprinting, 0)                                                              \
  X(bool, wasSprinting, false)                                                               \
  /* The player's column and row (floor(worldX), floor(-worldY)) and the cells around it. */ \
  X(int32_t, blockX, 0) /* the player's column and row, kept by the movement logic */        \
  X(int32_t, blockY, 0)                                                                      \
  X(std::string, blockAtFeet)                                                                \
  X(std::string, blockAtLegs)                                                                \
  X(std::string, blockAtHead)                                                                \
  X(std::string, standingOn1)                                                                \
  X(std::string, standingOn2)                                                                \
  /* Walked distance towards the next food cost of moving. */                                \
  X(double, distanceX, 0.0)                                                                  \
  /* Whether the player has walked and jumped yet: the tutorial's first step. */             \
  X(bool, hasMoved, false)                                                                   \
  X(bool, hasJumped, false)

class PlayerMovement {
 public:
  explicit PlayerMovement(GameShared& game) : game_(game) {}
  PlayerMovement(const PlayerMovement&) = delete;
  PlayerMovement& operator=(const PlayerMovement&) = delete;

  VARNEL_PLAYER_MOVEMENT_FIELDS(QUORANT_DECLARE_FIELD)

  // The player's movement and physics for one frame; places the camera through resetCamera.
  void doPlayerLogic();
  // Freezes still, full water in row y from x - radius to x + radius into frosted ice, when the
  // player stands on something solid at (x, y).
  void doFrostWalker(int32_t x, int32_t y, int32_t radius);
  // The parts of the physical step: head under water and breath, the damage of a landing, dust
  // at the player's feet; an effect counted only while its entry is a record.
  void breathe(const std::function<const std::string&(int64_t, int64_t)>& at);
  void fallDamage();
  void spawnDust(int32_t count);
  bool movementEffectOn(std::string_view id) const;
  double movementEffectLevel(std::string_view id) const;

 private:
  GameShared& game_;
};

}  // namespace varnel
