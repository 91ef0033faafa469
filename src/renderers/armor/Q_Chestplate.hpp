// The worn chest piece: the item's own picture (the leather tunic's base and dye layer, or one
// quad), centred on the body's matrix origin.
#pragma once

#include "renderers/armor/Q_WornPiece.hpp"

namespace varnel {

class Q_Chestplate : public Q_WornPiece {
 public:
  Q_Chestplate();
  explicit Q_Chestplate(quorant::Ref<quorant::QuadPoolEntity> pool);
  static const quorant::ClassInfo* classInfo();
};

}  // namespace varnel
