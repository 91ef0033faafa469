// TNT: lit (a falling-block entity drawing it as an item) it flashes brighter every other
// twentieth of its fuse and swells to one and a half blocks over the last fifth, centred on its
// cell. The entity sets fusePercentage before each update.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_TNT : public Q_Base {
 public:
  Q_TNT();
  static const quorant::ClassInfo* classInfo();

  void update() override;

  double fusePercentage = 0;  // the burnt fraction of the fuse, 0 to 1
};

}  // namespace varnel
