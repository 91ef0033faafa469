// The clock: in the overworld its dial makes one turn a day, the day's half up at noon. The dial
// is drawn a little larger than the cell so that its edge stays hidden under the frame's ring.
#pragma once

#include "renderers/blocks/Q_Dial.hpp"

namespace varnel {

class Q_Clock : public Q_Dial {
 public:
  Q_Clock();
  static const quorant::ClassInfo* classInfo();

 protected:
  // A quarter turn at sunrise (time 0), none at noon (25), back a quarter at sunset (50).
  double reading(const WorldAccess& world) const override;
};

}  // namespace varnel
