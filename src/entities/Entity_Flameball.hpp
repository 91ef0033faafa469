// A flame ball: the view of one record of `World::flameballs`, kept in `World::entities` under
// its id.
//
// Nothing flies flame balls yet: a view's run removes its record, so that none pile up in the
// world and its saves. Their flight, burning and drawing come with the other entities.
#pragma once

#include <string_view>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Flameball : public Entity_Base {
 public:
  Entity_Flameball();
  // The registry entry "entities.Entity_Flameball".
  static const quorant::ClassInfo* classInfo();

  // For now: the record and the view are removed.
  void run() override;

  // The fields of its record, in the order the dragon writes them. Its key in
  // `World::flameballs` is the decimal text of `World::flameballNum` after the shooter raised it.
  static constexpr std::string_view X = "x";  // the start, blocks
  static constexpr std::string_view Y = "y";  // grows downward
  static constexpr std::string_view SPEED_X = "speedX";
  static constexpr std::string_view SPEED_Y = "speedY";     // positive upward
  static constexpr std::string_view SHOT_BY = "shotBy";     // the shooter's id
  static constexpr std::string_view ROTATION = "rotation";  // degrees, for the drawing
};

}  // namespace varnel
