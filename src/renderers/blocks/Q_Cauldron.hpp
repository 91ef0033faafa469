// Cauldrons and composters: the vessel, and while the pointer rests on it its contents, a
// background and the fill rising to `state` of the cell's height (a composter that is full
// shows its finished compost).
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Cauldron : public Q_Base {
 public:
  Q_Cauldron();
  static const quorant::ClassInfo* classInfo();

  // Three quads: the vessel, its background and its fill. The first update shows the vessel
  // alone; later ones show the contents while `exposed`. The owning block sets the fields.
  void update() override;

  double state = 0;      // the filled fraction of the cell's height, 0 to 1
  bool exposed = false;  // whether the contents show
};

}  // namespace varnel
