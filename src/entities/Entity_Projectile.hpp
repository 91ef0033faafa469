// A flying shot: the view of one record of `World::arrows`, `World::snowballs`,
// `World::fireballs` (and the player's spears and shurikens), kept in `World::entities` under
// its id.
//
// Nothing flies shots yet: a view's run removes its record, so that shots made by mobs and by
// the player do not pile up in the world and its saves. Their flight, hits and drawing come
// with the other entities; the record fields are already those they will read.
#pragma once

#include <string_view>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

// The fields of a shot's record, in the order a mob's shot writes them.
struct ProjectileRecord {
  static constexpr std::string_view X = "x";
  static constexpr std::string_view Y = "y";  // grows downward
  static constexpr std::string_view SPEED_X = "speedX";
  static constexpr std::string_view SPEED_Y = "speedY";
  static constexpr std::string_view ROTATION = "rotation";
  static constexpr std::string_view TIMER = "timer";
  static constexpr std::string_view COOLDOWN = "cooldown";
  static constexpr std::string_view SHOT_BY = "shotBy";
  static constexpr std::string_view FLAME = "flame";  // fireballs
  // The key prefixes of the maps' new records.
  static constexpr std::string_view ARROW = "arrow";
  static constexpr std::string_view SNOWBALL = "snowball";
  static constexpr std::string_view FIREBALL = "fireball";
};

class Entity_Projectile : public Entity_Base {
 public:
  Entity_Projectile();
  // The registry entry "entities.Entity_Projectile".
  static const quorant::ClassInfo* classInfo();

  // For now: the record and the view are removed.
  void run() override;
};

}  // namespace varnel
