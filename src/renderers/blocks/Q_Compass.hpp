// The compass: in the overworld its needle points from the player to the world's spawn point.
#pragma once

#include "renderers/blocks/Q_Dial.hpp"

namespace varnel {

class Q_Compass : public Q_Dial {
 public:
  Q_Compass();
  static const quorant::ClassInfo* classInfo();

 protected:
  // The direction to the spawn point, counter-clockwise from the right (the y difference
  // negated: the player's y is counted downward). The needle is drawn pointing up and to the
  // right, so the picture is turned back by a quarter of a half turn.
  double reading(const WorldAccess& world) const override;
};

}  // namespace varnel
