// The balloon record of `World::balloons` (a string-keyed record, positions in blocks with y
// downward): the balloon and the end of its string, what it is tied to, its life, its colour,
// the hotbar slot that holds it while it is in a hand, and its unbreaking level. These keys are
// its one spelling.
#pragma once

#include <string_view>

namespace varnel {

struct BalloonRecord {
  static constexpr std::string_view X = "x";
  static constexpr std::string_view Y = "y";
  static constexpr std::string_view SPEED_X = "speedX";
  static constexpr std::string_view SPEED_Y = "speedY";
  static constexpr std::string_view ROTATION = "rotation";  // radians
  static constexpr std::string_view STRING_X = "stringX";
  static constexpr std::string_view STRING_Y = "stringY";
  static constexpr std::string_view STRING_SPEED_X = "stringSpeedX";
  static constexpr std::string_view STRING_SPEED_Y = "stringSpeedY";
  // {type: "player", "mob" or "block", id (or x and y of the block)}, or null when free.
  static constexpr std::string_view ATTACHED = "attached";
  static constexpr std::string_view ATTACHED_TYPE = "type";
  static constexpr std::string_view ATTACHED_ID = "id";
  static constexpr std::string_view LIFE = "life";
  // The colour ("white" ...).
  static constexpr std::string_view TYPE = "type";
  // {slot: the hotbar slot, of: the holder's id} while the balloon is in a hand.
  static constexpr std::string_view INVENTORY = "inventory";
  static constexpr std::string_view INVENTORY_SLOT = "slot";
  static constexpr std::string_view INVENTORY_OF = "of";
  // 1 to 4; absent for none.
  static constexpr std::string_view UNBREAKING = "unbreaking";

  // The kind word of the attachment to the player.
  static constexpr std::string_view ATTACHED_TO_PLAYER = "player";
  // The colour of a balloon item without one.
  static constexpr std::string_view WHITE = "white";
};

}  // namespace varnel
