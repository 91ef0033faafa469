// Doors: each of a door's two cells draws its own half, both mirrored when the door hangs the
// other way (state value 2 of the lower cell, which the upper cell reads too). The icon is the
// open door, upper half over lower half, at half size.
#pragma once

#include <optional>

#include "quorant/Rectangle.hpp"
#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Door : public Q_Base {
 public:
  Q_Door();
  static const quorant::ClassInfo* classInfo();

  void update() override;
  // The cell's half; flipped by the lower cell's state value in the open world.
  Q_Base& fromBlock(const BlockState& blockState) override;
  // The open door's two halves.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  // A cell: one quad, mirrored when flipped.
  void updateBlock();
  // An icon: two quads, half the cell wide, centred, never mirrored.
  void updateItem();

  std::optional<quorant::Rectangle> textureClip2;  // the icon's lower half
  bool flip = false;
  bool isItem = false;
};

}  // namespace varnel
