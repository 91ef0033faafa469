// The worn boots: one quad per foot from the atlas (and a dye quad per foot for leather), each
// through its foot's matrix, whose origin holds the point (0.6875, 0.75) of the foot quad.
#pragma once

#include "renderers/armor/Q_WornPiece.hpp"

namespace varnel {

class Q_Boots : public Q_WornPair {
 public:
  Q_Boots();
  explicit Q_Boots(quorant::Ref<quorant::QuadPoolEntity> pool);
  static const quorant::ClassInfo* classInfo();

 protected:
  // The same kind with equal extras is already shown.
  bool sameContents(const quorant::Dyn& item) const override;
};

}  // namespace varnel
