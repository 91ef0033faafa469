// The worn leggings: one quad per leg from the atlas (and a dye quad per leg for leather), each
// through its leg's matrix, whose origin holds the point (0.275, 0.45) of the leg quad.
#pragma once

#include "renderers/armor/Q_WornPiece.hpp"

namespace varnel {

class Q_Leggings : public Q_WornPair {
 public:
  Q_Leggings();
  explicit Q_Leggings(quorant::Ref<quorant::QuadPoolEntity> pool);
  static const quorant::ClassInfo* classInfo();
};

}  // namespace varnel
