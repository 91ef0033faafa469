// How moving things meet the blocks: the solid part of each cell, sampled over a rectangle.
#include <cmath>

#include "app/Game.hpp"
#include "blockdata/BlockTraits.hpp"
#include "world/CellCoords.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_collision_detail {

bool isFence(std::string_view id) { return id.ends_with("fnc"); }
bool isGate(std::string_view id) { return id.ends_with("fncg"); }
bool inPost(double fx) { return fx > 1.0 / 3 && fx < 2.0 / 3; }

// A fence's family is the fence and its gate ("fnc" and "fncg"); bars only join bars.
bool sameFamily(std::string_view kind, std::string_view neighbour) {
  if (kind == "ibar") return neighbour == "ibar";
  return neighbour.substr(0, neighbour.find('g')) == kind;
}

struct CellProbe {
  WorldAccess& access;

  Dyn state(int32_t c, int32_t r) const { return access.getState(c, r); }
  bool gateClosed(int32_t c, int32_t r) const {
    Dyn s = state(c, r);
    return !(s.isBool() && s.asBool());
  }
  // A fence or bars cell shows a post where a side opens onto a walk-through cell of another
  // family; joined on both sides, it has none.
  bool hasPost(std::string_view kind, int32_t c, int32_t r) const {
    std::string left = access.getFG(c - 1, r);
    if (!sameFamily(kind, left) && BlockTraits::isTrue(left, BlockProp::WALK_THROUGH_BLOCK_HIT)) return true;
    std::string right = access.getFG(c + 1, r);
    if (sameFamily(kind, right)) return false;
    return BlockTraits::isTrue(right, BlockProp::WALK_THROUGH_BLOCK_HIT);
  }

  bool solidAt(double px, double py, bool fenceTops, bool hitMode, bool liquids) const {
    // Through the grid's range-checked conversion: a point far outside is air, not an edge cell.
    int32_t c = CellCoords::floor(px);
    int32_t r = CellCoords::floor(-py);
    if (c == CellCoords::OUTSIDE || r == CellCoords::OUTSIDE) return false;
    double fx = px - std::floor(px);
    double fy = -py - std::floor(-py);
    std::string id = access.getFG(c, r);
    if (liquids && BlockTraits::isTrue(id, BlockProp::LIQUID_COLLISION)) return true;
    BlockProp passable = hitMode ? BlockProp::WALK_THROUGH_BLOCK_HIT : BlockProp::WALK_THROUGH_BLOCK;
    if (!BlockTraits::isTrue(id, passable)) {
      if (BlockTraits::isTrue(id, BlockProp::HALF_BLOCK)) return BlockTraits::slabSolidAt(state(c, r), fy);
      if (BlockTraits::isTrue(id, BlockProp::STAIR_BLOCK)) return BlockTraits::stairSolidAt(state(c, r), fx, fy);
      if (id.starts_with("lp")) return fy < 0.5;  // the lily pad lies in the lower half
      return true;
    }
    if (isFence(id) || id == "ibar") return hasPost(id, c, r) && inPost(fx);
    if (isGate(id) && gateClosed(c, r)) return inPost(fx);
    if (!fenceTops || !inPost(fx)) return false;
    // A fence end or a closed gate reaches up into the cell above it, and through one
    // walk-through cell into the next.
    std::string below = access.getFG(c, r - 1);
    std::string twoBelow = access.getFG(c, r - 2);
    bool belowPassable = BlockTraits::isTrue(below, BlockProp::WALK_THROUGH_BLOCK_HIT);
    if (isFence(below)) return hasPost(below, c, r - 1);
    if (isFence(twoBelow) && belowPassable) return hasPost(twoBelow, c, r - 2);
    if (isGate(below) && gateClosed(c, r - 1)) return true;
    return isGate(twoBelow) && gateClosed(c, r - 2) && belowPassable;
  }
};

}  // namespace game_collision_detail

bool Game::collision(double x, double y, double width, double height, double step, bool fenceTops, bool hitMode,
                     bool liquids) {
  // A step that is not positive would never advance: such a rectangle has no samples.
  if (!(step > 0)) return false;
  game_collision_detail::CellProbe probe{access};
  for (int32_t i = 0;; ++i) {
    // Counted by the offset, not the position: far from the origin (a position from a save) the
    // position no longer grows by a step, and the loop would never end.
    if (!(i * step - width <= step / 2)) break;
    double px = x + i * step;
    for (int32_t j = 0;; ++j) {
      if (!(j * step - height <= step / 2)) break;
      double py = y + j * step;
      if (probe.solidAt(px, py, fenceTops, hitMode, liquids)) return true;
    }
  }
  return false;
}

bool Game::collisionWithLiquid(double x, double y, double width, double height, double step, bool waterOnly) {
  if (!(step > 0)) return false;
  // The edge is part of the rectangle here, tested by position as the samples have always been
  // taken. Far from the origin (a position from a save) the position no longer grows by a step:
  // the offset past the edge ends the loop there, as it does for the solid probe.
  for (int64_t i = 0;; ++i) {
    double px = x + static_cast<double>(i) * step;
    if (!(px <= x + width) || !(static_cast<double>(i) * step - width <= step / 2)) break;
    for (int64_t j = 0;; ++j) {
      double py = y + static_cast<double>(j) * step;
      if (!(py <= y + height) || !(static_cast<double>(j) * step - height <= step / 2)) break;
      int32_t c = CellCoords::floor(px);
      int32_t r = CellCoords::floor(-py);
      if (c == CellCoords::OUTSIDE || r == CellCoords::OUTSIDE) continue;
      std::string id = access.getFG(c, r);
      if (!BlockTraits::isTrue(id, BlockProp::LIQUID_COLLISION)) continue;
      if (!waterOnly || id == "wr" || id == "sw") return true;
    }
  }
  return false;
}

}  // namespace varnel
