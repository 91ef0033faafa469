// Plants that stand in their cell: flowers, saplings, shrubs, and the crops built on it. A plant's
// item is drawn as an item (isItem), and the plant may be drawn mirrored (flip).
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Foliage : public Q_Base {
 public:
  Q_Foliage();
  static const quorant::ClassInfo* classInfo();

  // One quad over the cell. Half the plants in the world are drawn mirrored (decided once, on the
  // first update) so that a meadow does not repeat one picture; an item never is.
  void update() override;
  // Marks the renderer as an item view, then picks the item's texture.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  bool isItem = false;
  bool flip = false;

 protected:
  explicit Q_Foliage(const quorant::ClassInfo* cls);
};

}  // namespace varnel
