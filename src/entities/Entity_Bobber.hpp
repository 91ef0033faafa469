// The fishing bobber: the float the fishing rod ("fr") casts, a transient entity kept in
// `World::entities` under "bobber_" + the player's id, never saved (one per player; a reloaded
// world has none).
//
// One use of the rod casts it from the hand toward the pointer (`throwIt`); it falls, floats in
// water (seaweed counts), and after a wait a fish bites: the float dips for 101 frames in the
// water, in which a second use catches (fish, junk or treasure, by the rod's lure and luck of the
// sea) and winds the catch in to the player, who gets it as a dropped item and experience. Any
// other second use only winds the line in. Flying, the bobber hooks the last mob it touches and
// rides on it; winding in then yanks the mob. The line breaks beyond 20 blocks, and the bobber
// goes when the rod is put away (a catch on it is lost).
//
// It draws the float, the catch hanging on it, and the line from the rod's tip (a curve on the
// world screen's vector layer, sagging by a damped spring). Its pool is a matrix-state atlas pool
// of its own, "bobber": the catch's picture is scaled into it by the pool's matrix.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"

namespace varnel {

class Item;

class Entity_Bobber : public Entity_Base {
 public:
  // The bite window: a use from the bite (0) down to this countdown catches.
  static constexpr int32_t BITE_WINDOW = -100;

  Entity_Bobber();
  ~Entity_Bobber() override;
  // The registry entry "entities.Entity_Bobber".
  static const quorant::ClassInfo* classInfo();

  // The first call casts; a later one winds in (catching in the bite window); while winding in,
  // nothing.
  void throwIt();
  // One frame: gone without the rod; winding in, hooked or free; the line; the drawing.
  void run() override;
  // The float, the catch and the line (its argument is not used).
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The catch's picture and the float go back to the pool.
  void destroy() override;
  double get_x() const override { return _x; }
  double get_y() const override { return _y; }
  double set_x(double v) { return _x = v; }
  double set_y(double v) { return _y = v; }

  // The catch as an item value [ty, count, damage, extras].
  quorant::Dyn pickedItemValue() const;

  bool visible = false;
  bool itemVisible = false;
  quorant::Ref<Item> item;
  double throwSpeed = 15;
  double xSpeed = 0;
  double ySpeed = 0;
  bool reeling = false;
  std::string tracking;
  quorant::Point trackingPos;
  bool trackingPositiveScale = true;
  bool fishing = false;
  int32_t fishingCountdown = 0;
  quorant::Point middleThing;
  quorant::Point middleThing2;
  // The catch: "ty", "count", "damage", "extras".
  quorant::Dyn pickedItem;
  double handX = 0;
  double handY = 0;
  quorant::Matrix4 entityMatrix;
  int32_t bobberQuad = -1;
  double _x = 0;
  double _y = 0;

 private:
  // The catch of a bite: the rod's wear, the draws, the achievement and the experience.
  void catchSomething();
  // The rod's tip from the bobber, the hand `reach` thirtieths of a block from the player.
  void aimAtHand(double reach);
  // false when the bobber is gone.
  bool windIn();
  void followHook();
  void flyOrFloat();
  // The line's step; false when it broke (the bobber is gone).
  bool line();
};

}  // namespace varnel
