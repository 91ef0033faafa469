// The view of a minecart: one record of `World::carts`, kept in `World::entities` under the cart's
// id. Each frame in view (5 blocks round the screen) it heals, wobbles, burns up in lava, acid
// and cactus, breaks into drops, takes the rails' power (powered rails speed it up or brake it, a
// detector rail feels it, an activator rail throws the rider out or lights a TNT cart's fuse),
// falls and lands on other carts, moves along the rails (`cartMove`), carries and is driven by
// its rider, pushes itself on fuel, is pushed by the player walking into it, and draws itself.
// Out of view it stands frozen: no move, no healing, no fuel burnt, no fuse.
//
// The record (a string-keyed record, positions in blocks with y downward): "x", "y" (the cart's
// bottom), "speedX", "speedY" (thirtieths of a block per frame), "onRail" (0 none, 1 level, 2 a
// slope rising to the left, 3 one rising to the right), "type" ("" or absent a plain cart,
// "chest", "oven", "TNT"), "fuel", "fuse", "direction" (the way the fuel pushes, 1 or -1),
// "health" (0 to 3), "onActivator", "riddenBy", "tilt" (the wobble's speed); the keys below
// are CartRecord's (world/CartRecord.hpp). A chest cart's 27 slots live in
// `World::cartChests` under the cart's id.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"
#include "world/CartRecord.hpp"
#include "world/FieldPlaces.hpp"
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

  // One frame of the cart (see the file's opening), ending with its drawing.
  void run() override;
  // The cart's two quads: its load (none for a plain cart) under its body, in the pose of the
  // rail it stands on, tilted by its wobble.
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  double get_x() const override;
  double get_y() const override;

  // One frame of motion along the rails, in sub-steps of at most 0.1 block, each tested against
  // the blocks ahead and the other carts; slopes accelerate it downhill.
  void cartMove(std::string_view cartId);
  // The id of the first other cart this one runs into (the two close in, this one moving towards
  // it), or "".
  std::string cartCollision(std::string_view cartId) const;
  // The rail at or just above and below the point (x, y downward): column floor(x), rows
  // floor(-(y + 0.1 + d)) for d = -0.2, 0, 0.2; the upper one wins.
  RailProbe cartRailAt(double x, double y) const;

  // The record's fields (a missing one reads as 0, false or ""; whole numbers are read through
  // the checked conversion, so a saved NaN or 1e300 reads as a number in range).
  std::string get_type() const;
  std::string get_riddenBy() const;
  std::string set_riddenBy(const std::string& riddenBy);
  bool get_onActivator() const;
  bool set_onActivator(bool on);
  int32_t get_health() const;
  // Stored whole, toward zero (3.9 is 3).
  int32_t set_health(double health);
  double get_tilt() const;
  double set_tilt(double tilt);
  int32_t get_onRail() const;
  int32_t set_onRail(int32_t onRail);
  // The fuse: frames left, none until lit.
  quorant::Dyn get_fuse() const;
  int32_t set_fuse(double fuse);
  // The fuel: none for a cart never fuelled.
  quorant::Dyn get_fuel() const;
  double set_fuel(double fuel);
  // The furnace's push, 1 or -1: none until set.
  quorant::Dyn get_direction() const;
  int32_t set_direction(int32_t direction);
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
  // Its drawn wobble, in degrees, driven by the record's "tilt".
  double rotation = 0;
  quorant::Matrix4 entityMatrix;

 private:
  // The record's fields the cart reads and writes many times a frame, through their places.
  enum Field : size_t {
    F_X,
    F_Y,
    F_SPEED_X,
    F_SPEED_Y,
    F_ON_RAIL,
    F_TILT,
    F_HEALTH,
    F_TYPE,
    F_RIDDEN_BY,
    F_FUEL,
    F_FUSE,
    F_DIRECTION,
    F_ON_ACTIVATOR,
    F_COUNT
  };
  static constexpr std::array<std::string_view, F_COUNT> FIELD_KEYS{
      X, Y, SPEED_X, SPEED_Y, ON_RAIL, TILT, HEALTH, TYPE, RIDDEN_BY, FUEL, FUSE, DIRECTION, ON_ACTIVATOR};
  static constexpr std::array<uint32_t, F_COUNT> FIELD_HASHES = hashesOf(FIELD_KEYS);
  mutable RecordPlaces<F_COUNT> fields_{FIELD_KEYS, FIELD_HASHES};

  double number(Field field) const;
  // Stored whole, toward zero, as KeyedRecord::setInteger stores it.
  int32_t setInteger(Field field, const quorant::Dyn& v);
  // The steps of `run`; false when the cart is gone.
  bool breakIfBroken();
  void railEffects(const RailProbe& rail);
  bool burnFuse();
  void fall();
  // Riding, fuel and the player's push; ends the riding that is not this cart's.
  void driveOrPush();
};

}  // namespace varnel
