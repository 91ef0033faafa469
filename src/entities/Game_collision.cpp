// How moving things meet the blocks: the solid part of each cell, sampled over a rectangle.
#include <cmath>
#include <cstdint>
#include <string>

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

  // What one cell says to every sample that falls in it: read once for a run of samples in the
  // same cell (a side probe takes several in each), the place inside the cell deciding the rest.
  struct CellFacts {
    int32_t c = CellCoords::OUTSIDE;
    int32_t r = CellCoords::OUTSIDE;
    std::string id;
    bool liquid = false;
    bool passable = false;
    bool half = false;
    bool stair = false;
    bool fence = false;
    bool gate = false;
    int8_t post = -1;      // a fence or bars post: unknown, no, yes
    int8_t topBelow = -1;  // a fence end or closed gate reaching up into the cell: the same
  };

  void read(CellFacts& f, int32_t c, int32_t r, bool hitMode, bool liquids) const {
    f.c = c;
    f.r = r;
    f.id = access.getFG(c, r);
    f.liquid = liquids && BlockTraits::isTrue(f.id, BlockProp::LIQUID_COLLISION);
    BlockProp passable = hitMode ? BlockProp::WALK_THROUGH_BLOCK_HIT : BlockProp::WALK_THROUGH_BLOCK;
    f.passable = BlockTraits::isTrue(f.id, passable);
    f.half = !f.passable && BlockTraits::isTrue(f.id, BlockProp::HALF_BLOCK);
    f.stair = !f.passable && !f.half && BlockTraits::isTrue(f.id, BlockProp::STAIR_BLOCK);
    f.fence = f.passable && (isFence(f.id) || f.id == "ibar");
    f.gate = f.passable && isGate(f.id);
    f.post = -1;
    f.topBelow = -1;
  }

  // A fence end or a closed gate reaches up into the cell above it, and through one walk-through
  // cell into the next.
  bool fenceTopBelow(int32_t c, int32_t r) const {
    std::string below = access.getFG(c, r - 1);
    std::string twoBelow = access.getFG(c, r - 2);
    bool belowPassable = BlockTraits::isTrue(below, BlockProp::WALK_THROUGH_BLOCK_HIT);
    if (isFence(below)) return hasPost(below, c, r - 1);
    if (isFence(twoBelow) && belowPassable) return hasPost(twoBelow, c, r - 2);
    if (isGate(below) && gateClosed(c, r - 1)) return true;
    return isGate(twoBelow) && gateClosed(c, r - 2) && belowPassable;
  }

  bool solidAt(double px, double py, bool fenceTops, bool hitMode, bool liquids, CellFacts& f) const {
    // Through the grid's range-checked conversion: a point far outside is air, not an edge cell.
    int32_t c = CellCoords::floor(px);
    int32_t r = CellCoords::floor(-py);
    if (c == CellCoords::OUTSIDE || r == CellCoords::OUTSIDE) return false;
    if (c != f.c || r != f.r) read(f, c, r, hitMode, liquids);
    double fx = px - std::floor(px);
    double fy = -py - std::floor(-py);
    if (f.liquid) return true;
    if (!f.passable) {
      if (f.half) return BlockTraits::slabSolidAt(state(c, r), fy);
      if (f.stair) return BlockTraits::stairSolidAt(state(c, r), fx, fy);
      if (f.id.starts_with("lp")) return fy < 0.5;  // the lily pad lies in the lower half
      return true;
    }
    if (f.fence) {
      if (f.post < 0) f.post = hasPost(f.id, c, r) ? 1 : 0;
      return f.post == 1 && inPost(fx);
    }
    if (f.gate && gateClosed(c, r)) return inPost(fx);
    if (!fenceTops || !inPost(fx)) return false;
    if (f.topBelow < 0) f.topBelow = fenceTopBelow(c, r) ? 1 : 0;
    return f.topBelow == 1;
  }
};

}  // namespace game_collision_detail

bool Game::collision(double x, double y, double width, double height, double step, bool fenceTops, bool hitMode,
                     bool liquids) {
  // A step that is not positive would never advance: such a rectangle has no samples.
  if (!(step > 0)) return false;
  game_collision_detail::CellProbe probe{access};
  game_collision_detail::CellProbe::CellFacts facts;
  for (int32_t i = 0;; ++i) {
    // Counted by the offset, not the position: far from the origin (a position from a save) the
    // position no longer grows by a step, and the loop would never end.
    if (!(i * step - width <= step / 2)) break;
    double px = x + i * step;
    for (int32_t j = 0;; ++j) {
      if (!(j * step - height <= step / 2)) break;
      double py = y + j * step;
      if (probe.solidAt(px, py, fenceTops, hitMode, liquids, facts)) return true;
    }
  }
  return false;
}

bool Game::collisionWithLiquid(double x, double y, double width, double height, double step, bool waterOnly) {
  if (!(step > 0)) return false;
  // The last cell read: the samples of a run in one cell share its answer.
  int32_t lastC = CellCoords::OUTSIDE;
  int32_t lastR = CellCoords::OUTSIDE;
  bool lastHits = false;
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
      if (c != lastC || r != lastR) {
        lastC = c;
        lastR = r;
        std::string id = access.getFG(c, r);
        lastHits = BlockTraits::isTrue(id, BlockProp::LIQUID_COLLISION) && (!waterOnly || id == "wr" || id == "sw");
      }
      if (lastHits) return true;
    }
  }
  return false;
}

}  // namespace varnel
