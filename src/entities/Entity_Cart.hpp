// The view of a minecart: one record of `World::carts`, kept in `World::entities` under the cart's
// id. It moves the cart along rails for one frame (`cartMove`) and meets other carts
// (`cartCollision`).
//
// The record (a string-keyed record, positions in blocks with y downward): "x", "y" (the cart's
// bottom), "speedX", "speedY" (thirtieths of a block per frame), "onRail" (0 none, 1 level, 2 a
// slope rising to the left, 3 one rising to the right), "type" ("" a plain cart, "chest",
// "oven", "TNT"), "fuel", "fuse", "health", "onActivator", "riddenBy", "tilt"; the keys below
// are CartRecord's (world/CartRecord.hpp).
//
// For now its routine only moves the cart while it is in view: riding, fuel, the fuse, activator
// rails and its drawing come with the cart kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "world/CartRecord.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

// The record's keys (ID, X, SPEED_X ...) are CartRecord's.
class Entity_Cart : public Entity_Base, public CartRecord {
 public:
  // The speed limit a slope accelerates a cart to: FrameRate::migrateSpeed(20).
  static const double maxCartSpeed;
  // The most sub-steps of one frame's move: a speed from a save can be any number, and the
  // fastest a slope makes takes 4.
  static constexpr int32_t MAX_SUB_STEPS = 1000;

  // What `cartRailAt` finds: the rail's direction (0 when no rail was found), the block's id and
  // cell (the last probe's when none was).
  struct RailProbe {
    int32_t direction = 0;
    std::string type;
    int32_t blockX = 0;
    int32_t blockY = 0;
  };

  Entity_Cart();
  // The registry entry "entities.Entity_Cart".
  static const quorant::ClassInfo* classInfo();

  // Moves the cart while it is in view (5 blocks round the screen).
  void run() override;
  double get_x() const override;
  double get_y() const override;

  // One frame of motion along the rails, in sub-steps of at most 0.1 block, each tested against
  // the blocks ahead and the other carts; slopes accelerate it downhill.
  void cartMove(std::string_view cartId);
  // The id of the first other cart this one runs into (the two close in, this one moving towards
  // it), or "".
  std::string cartCollision(std::string_view cartId) const;
  // The rail at or just above and below the point (x, y downward): column floor(x), rows
  // floor(-(y + 0.1 + d)) for d = -0.2, 0, 0.2.
  RailProbe cartRailAt(double x, double y) const;

  // The record's fields (a missing one reads as 0, false or "").
  std::string get_type() const;
  double get_fuel() const;
  double set_fuel(double fuel);
  double set_fuse(double fuse);
  // Stored whole, toward zero (3.9 is 3).
  int32_t set_health(double health);
  bool set_onActivator(bool on);
  int32_t get_onRail() const;
  int32_t set_onRail(int32_t onRail);
  std::string set_riddenBy(const std::string& riddenBy);
  double set_tilt(double tilt);
  double get_speedX() const;
  double set_speedX(double speed);
  double get_speedY() const;
  double set_speedY(double speed);
  double set_x(double x);
  double set_y(double y);

  // The view's own fields by name: "rotation" and "currentFrame".
  quorant::Dyn getField(std::string_view name) const override;
  void setField(std::string_view name, quorant::Dyn value) override;
  std::vector<std::string> fieldNames() const override;

  // The picture frame the cart shows: 1 on level rail, 2 and 3 on the two slopes (the player's
  // drawing reads it while riding).
  int32_t currentFrame = 1;
  // Its drawn rotation, in degrees.
  double rotation = 0;

 private:
  double number(std::string_view key) const;
};

}  // namespace varnel
