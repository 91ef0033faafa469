// A cake (or cactus cake) with as many slices eaten as its state says. Its item, and the
// brewing stand's, is the first picture.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Cake : public Q_Base {
 public:
  Q_Cake();
  static const quorant::ClassInfo* classInfo();

  // The picture of the slices eaten ("0" without a state).
  Q_Base& fromBlock(const BlockState& blockState) override;
  Q_Base& fromItem(const quorant::Dyn& item) override;

  // The item's picture in its first state "0": the cake's and the brewing stand's item view.
  static void firstPictureItem(Q_Base& renderer, const quorant::Dyn& item);
};

}  // namespace varnel
