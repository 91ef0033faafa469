// A shot: the view of one record of `World::arrows`, `World::spears`, `World::shurikens`,
// `World::snowballs` or `World::fireballs` (ProjectileRecord), kept in `World::entities` under
// its id. One class serves the five kinds; the kind word (`entityType`) tells them apart.
//
// Its run is the whole life of the shot: it flies (gravity for all but fireballs), hits mobs,
// balloons and the player (damage, knockback, fire), sticks in what it hit and follows it, stops
// at blocks or bounces off slime, burns in lava and goes out in water, dies in acid, breaks End
// crystals, is picked up again by the player, ages out after a minute (a stuck one three times
// as fast) and draws itself. Snowballs burst and fireballs explode where others would stick or
// lie. All its state is in the record: a view dropped and made again goes on where it was.
//
// What it calls out to (a mob's hurt, an explosion, a crystal's end) may add or remove mobs,
// balloons, crystals and the shot itself: the run walks key snapshots, reads records afresh
// after each such call, and ends at once once the shot is removed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Matrix4.hpp"
#include "world/ProjectileRecord.hpp"

namespace varnel {

class Entity_Projectile : public Entity_Base {
 public:
  Entity_Projectile();
  // The registry entry "entities.Entity_Projectile".
  static const quorant::ClassInfo* classInfo();

  // All five kinds draw into the one pool "projectile" (the other thrown things share it).
  void init() override;
  // One frame of the shot's life; the view may be gone afterwards.
  void run() override;
  // Two quads: the body, turned to the heading, and the flame over a burning shot.
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The record's position (0 when missing).
  double get_x() const override;
  double get_y() const override;

  // The view of the record.
  ProjectileRecord record() const { return ProjectileRecord(data, places_); }

  // Drawing scratch, never saved.
  quorant::Matrix4 entityMatrix;
  std::string randomTexture = "1";  // the flame's frame, "1" to "4"

  // The pool all thrown things draw into.
  static constexpr std::string_view POOL = "projectile";

 private:
  enum class Kind { ARROW, SPEAR, SHURIKEN, SNOWBALL, FIREBALL, OTHER };
  Kind kind() const;
  // Whether this view is no longer the live one of its record (removed by something it called).
  bool gone() const;
  // The hit tests of a flying frame; false when the shot was removed.
  bool hitMobs(double damage);
  // Whether the shot at (x, y) is in the mob's body (near the dragon's body or head) and may hit
  // it: a live mob of a known kind with a view, not its own shooter while the cooldown lasts.
  bool meetsMob(const std::string& mobId, double x, double y);
  void hitBalloons(double damage);
  void hitPlayer(double damage);
  // A stuck shot follows its target; false when it was removed.
  bool followTarget();
  // The shot's explosion (fireballs): power 4, fire while burning, no blocks broken.
  void explodeHere();
  // Blocks and liquids under a free shot; false when it was removed.
  bool meetBlocks(double x0, double y0);
  // In the End, a crystal within a block; false when the shot was removed with it.
  bool meetCrystals();
  // A lying arrow, spear or shuriken the player walks over; true when picked up (removed).
  bool pickUp();
  // The snowball's burst of flakes at the shot.
  void snowBurst();

  // Where the record keeps the fields a frame reads and writes (found again when it changes
  // shape): a shot reads a dozen of them every frame, in view or not.
  mutable ProjectileRecord::Places places_;
};

}  // namespace varnel
