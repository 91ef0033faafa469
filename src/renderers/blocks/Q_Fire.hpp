// Fire: up to four flames, one standing on the block below, one leaning in from each burnable
// side and one hanging from a burnable ceiling, each flickering between four pictures and drawn
// half transparent. The fire block keeps the four sides current through setLit.
#pragma once

#include <cstdint>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Fire : public Q_Base {
 public:
  Q_Fire();
  static const quorant::ClassInfo* classInfo();

  // Four quads: top, left, right, bottom; an unlit flame's quad shows nothing (written only when
  // it shows something else). The side and bottom flames pick a picture on every call, lit or
  // not, the top one on the first and on even ticks.
  void update() override;
  // The burnable neighbours in the open world; asks for frame events.
  Q_Base& fromBlock(const BlockState& blockState) override;
  // The bottom flame alone.
  Q_Base& fromItem(const quorant::Dyn& item) override;
  void setLit(bool bottom, bool left, bool right, bool top);

  bool litBottom = false;
  bool litLeft = false;
  bool litRight = false;
  bool litTop = false;
  // The top flame's picture, 0 to 3: the frame "fire[randomTexture + 1]".
  int32_t randomTexture = 0;

  // White at half opacity on all six corners.
  static const quorant::QuadPoolEntity::AttribValues& alphaReduction();
};

}  // namespace varnel
