// What the world's entities read of the player: the steering keys (a ridden cart, raft or mob),
// sneaking, how visible the player is to mobs, the way the player faces and the arm's animation.
//
// A snapshot by value (GameServices::playerControls), so the entities need not include the
// player's parts: one virtual call per read.
#pragma once

#include <cstdint>

namespace varnel {

struct PlayerControls {
  bool leftKey = false;
  bool rightKey = false;
  bool upKey = false;
  bool sneaking = false;
  // The share of their range at which mobs see the player: 1 in plain sight, less while
  // invisible or sneaking.
  double visibility = 0;
  // The drawn figure's x scale: 1 facing left, -1 facing right.
  int32_t facing = 1;
  // The figure's pose: 1 standing, then walking, mining and the others its drawing names.
  int32_t armPose = 1;
};

}  // namespace varnel
