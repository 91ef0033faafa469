// An ender crystal: the view of one record of `World::enderCrystals` ([column, row], the row
// counted upward), kept in `World::entities` under the crystal's id. The entity pass makes
// crystals' views only in the End.
//
// For now only its destruction: the crystal's drawing, its beam to the dragon and its frame come
// with the other entities, and the explosion itself is the world screen's.
#pragma once

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_EHC : public Entity_Base {
 public:
  Entity_EHC();
  // The registry entry "entities.Entity_EHC".
  static const quorant::ClassInfo* classInfo();

  // Column and row of the crystal's record (0 when it holds no number).
  double get_x() const override;
  double get_y() const override;
  // Destroys the crystal: bedrock where it stood, an explosion of power 8 just above, and the
  // crystal's record and view removed.
  void explod();
};

}  // namespace varnel
