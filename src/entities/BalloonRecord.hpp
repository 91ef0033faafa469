// The balloon record of `World::balloons` (a string-keyed record, positions in blocks with y
// downward): the balloon and the end of its string, what it is tied to, its life, its colour,
// the hotbar slot that holds it while it is in a hand, its unbreaking level, the frames of its
// free flight and the angle of its string. These keys are its one spelling.
#pragma once

#include <string_view>

namespace varnel {

struct BalloonRecord {
  static constexpr std::string_view X = "x";
  static constexpr std::string_view Y = "y";
  static constexpr std::string_view SPEED_X = "speedX";
  static constexpr std::string_view SPEED_Y = "speedY";
  static constexpr std::string_view STRING_X = "stringX";
  static constexpr std::string_view STRING_Y = "stringY";
  static constexpr std::string_view STRING_SPEED_X = "stringSpeedX";
  static constexpr std::string_view STRING_SPEED_Y = "stringSpeedY";
  // {type: "player", "mob" or "block", id (or x and y of the block)}, or null when free.
  static constexpr std::string_view ATTACHED = "attached";
  static constexpr std::string_view ATTACHED_TYPE = "type";
  static constexpr std::string_view ATTACHED_ID = "id";
  // The fence's cell of an attachment to a block.
  static constexpr std::string_view ATTACHED_X = "x";
  static constexpr std::string_view ATTACHED_Y = "y";
  static constexpr std::string_view LIFE = "life";
  // The colour ("white" ...).
  static constexpr std::string_view TYPE = "type";
  // {slot: the hotbar slot, of: the holder's id} while the balloon is in a hand.
  static constexpr std::string_view INVENTORY = "inventory";
  static constexpr std::string_view INVENTORY_SLOT = "slot";
  static constexpr std::string_view INVENTORY_OF = "of";
  // 1 to 4; absent for none.
  static constexpr std::string_view UNBREAKING = "unbreaking";
  // Frames of free flight; 0 while tied or against a ceiling.
  static constexpr std::string_view FLIGHT_TIMER = "flightTimer";
  // The angle, in radians, of the line from the string's end to the balloon.
  static constexpr std::string_view ROTATION = "rotation";

  // The kind word of the attachment to the player.
  static constexpr std::string_view ATTACHED_TO_PLAYER = "player";
  static constexpr std::string_view ATTACHED_TO_MOB = "mob";
  static constexpr std::string_view ATTACHED_TO_BLOCK = "block";
  // The type of the ghast balloon; every other type is a colour.
  static constexpr std::string_view GHAST = "ghast";
  // The colour of a balloon item without one.
  static constexpr std::string_view WHITE = "white";
};

}  // namespace varnel
