// An ender crystal: the view of one record of `World::enderCrystals` ([column, row], the row
// counted upward), kept in `World::entities` under the crystal's id. The entity pass makes
// crystals' views only in the End.
//
// It burns on its bedrock with two boxes turning about its core, smokes now and then, and shows
// the healing beam to the dragon while the dragon links to it (the dragon writes the beam's
// values each frame; unlinked, the beam fades over 20 frames). A hit makes it explode.
#pragma once

#include <string>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Matrix4.hpp"

namespace varnel {

class Entity_EHC : public Entity_Base {
 public:
  Entity_EHC();
  // The registry entry "entities.Entity_EHC".
  static const quorant::ClassInfo* classInfo();

  // The beam's fade and the odd smoke, then the drawing.
  void run() override;
  // Seven quads: flames, the beam (twice: at half and at full opacity), the core, its bedrock
  // and the two boxes.
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // Column and row of the crystal's record (0 when it holds no number).
  double get_x() const override;
  double get_y() const override;
  // Destroys the crystal: bedrock where it stood, an explosion of power 8 centred half a block
  // right of and one above its corner, and the crystal's record and view removed.
  void explod();
  // An element of the record as stored (null past the end).
  quorant::Dyn getData(const quorant::Dyn& index) const;

  // The beam: its opacity (1 while linked), its length in blocks and direction in degrees toward
  // the dragon; whether it showed this frame; the flames' picture, "1" to "4".
  double hAlpha = 0;
  double hWidth = 0;
  double hRotation = 0;
  bool hVisible = false;
  quorant::Matrix4 entityMatrix;
  std::string randomFireTexture = "1";
};

}  // namespace varnel
