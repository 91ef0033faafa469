/*
 * Splits the clip and the target into three columns and three rows each, then combines them into
 * nine quads. Both axes are worked out separately; only the drawn sizes are scaled, while the clip
 * sizes stay in texture units.
 */
#include "quorant/pieces/NineSlice.hpp"

namespace quorant::pieces {

std::array<NineSlice::Piece, NineSlice::PIECES> NineSlice::layout(const Rectangle& d, const Rectangle& c,
                                                                  const Rectangle& centre, double depth, double s) {
  const double left = centre.x;
  const double top = centre.y;
  const double cw = centre.get_width();
  const double ch = centre.get_height();
  const double right = c.get_width() - (centre.x + cw);
  const double bottom = c.get_height() - (centre.y + ch);
  // For a clip 30 wide with its centre 10 wide at x 10, scale 2 and a target 100 wide, each border
  // is drawn 20 wide and the middle 100 - 2 * 20 = 60.
  const double middleW = d.get_width() - s * (c.get_width() - cw);
  const double middleH = d.get_height() - s * (c.get_height() - ch);

  // Per column and row: where the piece is drawn, its drawn extent, where its clip starts and
  // its clip extent.
  const double drawX[3] = {d.x, d.x + s * left, d.get_right() - s * right};
  // The last row is measured back from the bottom edge, so it ends flush with the target.
  const double drawY[3] = {d.y, d.y + s * top, d.get_bottom() - s * bottom};
  const double drawW[3] = {s * left, middleW, s * right};
  const double drawH[3] = {s * top, middleH, s * bottom};
  const double clipX[3] = {c.x, c.x + left, c.x + left + cw};
  const double clipY[3] = {c.y, c.y + top, c.y + top + ch};
  const double clipW[3] = {left, cw, right};
  const double clipH[3] = {top, ch, bottom};

  std::array<Piece, PIECES> out;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      Piece& p = out[static_cast<size_t>(row * 3 + column)];
      p.position = Vector3(drawX[column], drawY[row], depth);
      p.clipPosition = Point(clipX[column], clipY[row]);
      p.clipSize = Point(clipW[column], clipH[row]);
      p.drawnSize = Point(drawW[column], drawH[row]);
    }
  }
  return out;
}

}  // namespace quorant::pieces
