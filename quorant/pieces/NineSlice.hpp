// The layout of a nine-slice: a framed panel of any size cut from one texture rectangle. The
// four corners keep their texture size (times a border scale), the top and bottom edges stretch
// across, the left and right edges down, and the centre both ways.
//
// With C the centre rectangle (relative to the clip's top-left corner), S the clip and D the
// target: the left border is C.x, the top C.y, the right S.width - (C.x + C.width), the bottom
// S.height - (C.y + C.height); the drawn middle is D.width - s·(S.width - C.width) wide and
// D.height - s·(S.height - C.height) high. Nothing is clamped: a target smaller than its scaled
// borders gives a middle of negative size, and the right and bottom pieces overlap the others.
#pragma once

#include <array>
#include <cstdint>

#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Vector3.hpp"

namespace quorant::pieces {

class NineSlice {
 public:
  static constexpr int32_t PIECES = 9;

  // One quad of the panel.
  struct Piece {
    Vector3 position;  // top-left corner, z the depth
    Point clipPosition;
    Point clipSize;
    Point drawnSize;
  };

  // The nine pieces in row order: top-left, top, top-right, left, centre, right, bottom-left,
  // bottom, bottom-right.
  static std::array<Piece, PIECES> layout(const Rectangle& target, const Rectangle& clipRect, const Rectangle& centre,
                                          double depth = 0, double borderScale = 1);
};

}  // namespace quorant::pieces
