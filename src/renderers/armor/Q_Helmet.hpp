// The worn head piece: the armour caps, hats, the afro, shades, a moustache, a pumpkin, a jack
// o'lantern and the mob heads. All but the shades are the item's own picture moved onto the head
// by the kind's transform and the head's matrix; the shades are one quad of their own.
#pragma once

#include "renderers/armor/Q_WornPiece.hpp"

namespace varnel {

class Q_Helmet : public Q_WornPiece {
 public:
  Q_Helmet();
  explicit Q_Helmet(quorant::Ref<quorant::QuadPoolEntity> pool);
  static const quorant::ClassInfo* classInfo();

  // The jaw of a worn ender dragon head; the owner advances it, the piece only reads it.
  double dragonHeadAnimationCache = 0;

 protected:
  // The same kind with equal extras is already shown.
  bool sameContents(const quorant::Dyn& item) const override;
  // A worn pumpkin always shows its first face.
  void beforeItemUpdate() override;
  // A worn dragon head's jaw follows the cache.
  void afterItemUpdate() override;
  // The shades.
  void drawOwn(const Frame& frame) override;
};

}  // namespace varnel
