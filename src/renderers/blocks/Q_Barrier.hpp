// The barrier: invisible where it is placed (a quad of no size), its picture as an item.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Barrier : public Q_Base {
 public:
  Q_Barrier();
  static const quorant::ClassInfo* classInfo();

  // One quad: the whole cell for an item, of no size in the world.
  void update() override;
  Q_Base& fromItem(const quorant::Dyn& item) override;

  bool visible = false;
};

}  // namespace varnel
