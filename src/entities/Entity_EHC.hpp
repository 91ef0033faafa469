// An ender crystal: the view of one record of `World::enderCrystals` ([column, row], the row
// counted upward), kept in `World::entities` under the crystal's id. The entity pass makes
// crystals' views only in the End.
//
// For now its drawing state and its destruction: the crystal's drawing, its beam to the dragon and
// its frame come with the other entities, and the explosion itself is the world screen's.
#pragma once

#include <string>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Matrix4.hpp"

namespace varnel {

class Entity_EHC : public Entity_Base {
 public:
  Entity_EHC();
  // The registry entry "entities.Entity_EHC".
  static const quorant::ClassInfo* classInfo();

  // Column and row of the crystal's record (0 when it holds no number).
  double get_x() const override;
  double get_y() const override;
  // Destroys the crystal: bedrock where it stood, an explosion of power 8 centred half a block
  // right of and one above its corner, and the crystal's record and view removed.
  void explod();

  // The drawing state of the halo and the flames.
  double hAlpha = 0;
  double hWidth = 0;
  double hRotation = 0;
  bool hVisible = false;
  quorant::Matrix4 entityMatrix;
  std::string randomFireTexture = "1";
};

}  // namespace varnel
