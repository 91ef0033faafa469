// A flame ball: the view of one record of `World::flameballs`, kept in `World::entities` under
// its id.
//
// Nothing flies flame balls yet: a view's run removes its record, so that none pile up in the
// world and its saves. Their flight, burning and drawing come with the other entities.
#pragma once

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
};

}  // namespace varnel
