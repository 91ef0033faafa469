#include "renderers/blocks/Q_Stairs.hpp"

#include "renderers/blocks/Q_Pumpkin.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Stairs, "renderers.blocks.Q_Stairs");

namespace q_stairs_detail {
// (left, top, width, height) of the two parts, by state 1 to 4.
struct StairParts {
  double first[4];
  double second[4];
};
constexpr StairParts STAIR_PARTS[4] = {
    {{0.5, 0, 0.5, 0.5}, {0, 0.5, 1, 0.5}},  // step up on the right
    {{0, 0, 0.5, 0.5}, {0, 0.5, 1, 0.5}},    // step up on the left
    {{0, 0, 1, 0.5}, {0.5, 0.5, 0.5, 0.5}},  // upside down, foot on the right
    {{0, 0, 1, 0.5}, {0, 0.5, 0.5, 0.5}},    // upside down, foot on the left
};
}  // namespace q_stairs_detail

Q_Stairs::Q_Stairs() : Q_Base(classInfo()) {}

void Q_Stairs::update() {
  if (!textureClip || !reserveQuads(2)) return;
  if (state < 1 || state > 4) {
    writeEmpty(0);
    writeEmpty(1);
    return;
  }
  const q_stairs_detail::StairParts& p = q_stairs_detail::STAIR_PARTS[state - 1];
  writePart(0, *textureClip, p.first[0], p.first[1], p.first[2], p.first[3]);
  writePart(1, *textureClip, p.second[0], p.second[1], p.second[2], p.second[3]);
}

Q_Base& Q_Stairs::fromBlock(const BlockState& blockState) {
  state = 1;
  Q_Pumpkin::fromFacingBlock(*this, state, blockState);
  return *this;
}

}  // namespace varnel
