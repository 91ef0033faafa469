// The keys of a minecart's record in `World::carts`: a string-keyed record, positions in blocks
// with y downward. "x", "y" (the cart's bottom), "speedX", "speedY" (thirtieths of a block per
// frame), "onRail" (0 none, 1 level, 2 a slope rising to the left, 3 one rising to the right),
// "type" ("" or absent a plain cart, "chest", "oven", "TNT"), "fuel", "fuse", "direction" (the way
// the fuel pushes, 1 or -1), "health" (0 to 3), "onActivator", "riddenBy", "tilt" (the wobble's
// speed). A chest cart's 27 slots live in `World::cartChests` under the cart's id. These are the keys' one spelling:
// for the cart's view (Entity_Cart, which takes them as its own), the pistons that carry a cart, the dispenser that
// places one and the player's cart code.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnel {

struct CartRecord {
  static constexpr std::string_view ID = "id";
  static constexpr std::string_view X = "x";
  static constexpr std::string_view Y = "y";
  static constexpr std::string_view SPEED_X = "speedX";
  static constexpr std::string_view SPEED_Y = "speedY";
  static constexpr std::string_view ON_RAIL = "onRail";
  static constexpr std::string_view TYPE = "type";
  static constexpr std::string_view FUEL = "fuel";
  static constexpr std::string_view FUSE = "fuse";
  static constexpr std::string_view DIRECTION = "direction";
  static constexpr std::string_view HEALTH = "health";
  static constexpr std::string_view ON_ACTIVATOR = "onActivator";
  static constexpr std::string_view RIDDEN_BY = "riddenBy";
  static constexpr std::string_view TILT = "tilt";

  // The kinds ("type").
  static constexpr std::string_view PLAIN = "";
  static constexpr std::string_view CHEST = "chest";
  static constexpr std::string_view OVEN = "oven";
  static constexpr std::string_view TNT = "TNT";
  // The slots of a chest cart.
  static constexpr int32_t CHEST_SLOTS = 27;
  static constexpr int32_t FULL_HEALTH = 3;
};

}  // namespace varnel
