// How moving things meet the blocks: the solid part of each cell, sampled over a rectangle.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "entities/MobTick.hpp"
#include "world/BlockIds.hpp"
#include "world/CellCoords.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_collision_detail {

bool isFence(std::string_view id) { return id.ends_with("fnc"); }
bool isGate(std::string_view id) { return id.ends_with("fncg"); }
bool inPost(double fx) { return fx > 1.0 / 3 && fx < 2.0 / 3; }

// What a cell's id says to the probes, kept by id number, for they read it for every cell they
// enter: what its text says (the text under a number never changes) and the true properties
// they test (a row of the block table never changes while the table is built; without the
// table every property reads unset, and that is not kept).
enum IdFact : uint16_t {
  KNOWN = 1,
  FENCE = 2,
  GATE = 4,
  BARS = 8,
  LILY_PAD = 16,
  LIQUID = 32,
  PASS_HIT = 64,    // walk-through by the hit test
  PASS_WALK = 128,  // walk-through by the walking test
  HALF = 256,
  STAIR = 512,
};
uint16_t computeIdFacts(BlockIds::Index index) {
  const std::string& id = BlockIds::name(index);
  const uint64_t props = BlockIds::trueProps(index);
  auto prop = [props](BlockProp p, IdFact f) { return (props & BlockIds::bit(p)) ? f : 0; };
  return static_cast<uint16_t>(KNOWN | (isFence(id) ? FENCE : 0) | (isGate(id) ? GATE : 0) | (id == "ibar" ? BARS : 0) |
                               (id.starts_with("lp") ? LILY_PAD : 0) | prop(BlockProp::LIQUID_COLLISION, LIQUID) |
                               prop(BlockProp::WALK_THROUGH_BLOCK_HIT, PASS_HIT) |
                               prop(BlockProp::WALK_THROUGH_BLOCK, PASS_WALK) | prop(BlockProp::HALF_BLOCK, HALF) |
                               prop(BlockProp::STAIR_BLOCK, STAIR));
}
uint16_t idFacts(BlockIds::Index index) {
  static std::array<std::atomic<uint16_t>, BlockIds::CAPACITY> known{};
  if (BlockData::size() == 0) return computeIdFacts(index);
  uint16_t f = known[index].load(std::memory_order_relaxed);
  if (f != 0) return f;
  f = computeIdFacts(index);
  known[index].store(f, std::memory_order_relaxed);
  return f;
}

// A fence's family is the fence and its gate ("fnc" and "fncg"); bars only join bars.
bool sameFamily(std::string_view kind, std::string_view neighbour) {
  if (kind == "ibar") return neighbour == "ibar";
  return neighbour.substr(0, neighbour.find('g')) == kind;
}

// A guess at the last sample k (k * step < edge) before the edge of a cell that a run of samples
// from sample `from` on lies in, for skipping the samples between: `from` itself when the guess
// is no further. The caller checks the guess against the sample's own cell, so that rounding
// can never skip a sample outside the cell.
int32_t lastSampleBefore(double edge, double step, int32_t from) {
  constexpr int32_t MAX_SKIP = 1 << 20;
  const double k = std::min(edge / step, static_cast<double>(from) + MAX_SKIP);
  if (!(k > from + 1.0) || from > INT32_MAX - MAX_SKIP) return from;
  // Just short of the edge (ceil(k) - 1, by the cast: std::ceil may be a library call): a sample
  // on the edge itself lies in the next cell.
  const int32_t whole = static_cast<int32_t>(k);
  return whole == k ? whole - 1 : whole;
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
    const std::string& left = access.getFG(c - 1, r);
    if (!sameFamily(kind, left) && BlockTraits::isTrue(left, BlockProp::WALK_THROUGH_BLOCK_HIT)) return true;
    const std::string& right = access.getFG(c + 1, r);
    if (sameFamily(kind, right)) return false;
    return BlockTraits::isTrue(right, BlockProp::WALK_THROUGH_BLOCK_HIT);
  }

  // What one cell says to every sample that falls in it: read once for a run of samples in the
  // same cell (a side probe takes several in each), the place inside the cell deciding the rest.
  // The cell's id is read as its number and its properties from the number's table row: a
  // probe reads a cell for every run of samples, dozens a tick for each mob.
  struct CellFacts {
    int32_t c = CellCoords::OUTSIDE;
    int32_t r = CellCoords::OUTSIDE;
    BlockIds::Index index = BlockIds::AIR;
    bool lilyPad = false;
    bool liquid = false;
    bool passable = false;
    bool half = false;
    bool stair = false;
    bool fence = false;
    bool gate = false;
    bool open = false;     // walk-through, neither fence nor gate: no sample meets it but a fence top
    int8_t post = -1;      // a fence or bars post: unknown, no, yes
    int8_t topBelow = -1;  // a fence end or closed gate reaching up into the cell: the same
  };

  void read(CellFacts& f, int32_t c, int32_t r, bool hitMode, bool liquids) const {
    f.c = c;
    f.r = r;
    const BlockIds::Index index = access.getFGIndex(c, r);
    f.index = index;
    const uint16_t known = idFacts(index);
    f.liquid = liquids && (known & LIQUID);
    f.passable = known & (hitMode ? PASS_HIT : PASS_WALK);
    f.half = !f.passable && (known & HALF);
    f.stair = !f.passable && !f.half && (known & STAIR);
    f.lilyPad = known & LILY_PAD;
    f.fence = f.passable && (known & (FENCE | BARS));
    f.gate = f.passable && (known & GATE);
    f.open = f.passable && !f.liquid && !f.fence && !f.gate;
    f.post = -1;
    f.topBelow = -1;
  }

  // A fence end or a closed gate reaches up into the cell above it, and through one walk-through
  // cell into the next.
  // The two cells are read as their numbers and what their ids say from the numbers' facts: the
  // probes ask this for every sample over a walk-through cell.
  bool fenceTopBelow(int32_t c, int32_t r) const {
    const BlockIds::Index below = access.getFGIndex(c, r - 1);
    const BlockIds::Index twoBelow = access.getFGIndex(c, r - 2);
    const uint16_t belowFacts = idFacts(below);
    const uint16_t twoBelowFacts = idFacts(twoBelow);
    const bool belowPassable = belowFacts & PASS_HIT;
    if (belowFacts & FENCE) return hasPost(BlockIds::name(below), c, r - 1);
    if ((twoBelowFacts & FENCE) && belowPassable) return hasPost(BlockIds::name(twoBelow), c, r - 2);
    if ((belowFacts & GATE) && gateClosed(c, r - 1)) return true;
    return (twoBelowFacts & GATE) && gateClosed(c, r - 2) && belowPassable;
  }

  // Whether the sample at (px, py), in cell (c, r), meets something solid; f holds the facts of
  // the cell (read anew when the sample is in another cell than the last).
  bool solidAt(double px, double py, int32_t c, int32_t r, bool fenceTops, bool hitMode, bool liquids,
               CellFacts& f) const {
    if (c != f.c || r != f.r) read(f, c, r, hitMode, liquids);
    if (f.liquid) return true;
    // The place inside the cell (c and r are the floors of px and -py, exactly, in range); only
    // the shaped cells need it.
    const double fx = px - c;
    const double fy = -py - r;
    if (!f.passable) {
      if (f.half) return BlockTraits::slabSolidAt(state(c, r), fy);
      if (f.stair) return BlockTraits::stairSolidAt(state(c, r), fx, fy);
      if (f.lilyPad) return fy < 0.5;  // the lily pad lies in the lower half
      return true;
    }
    if (f.fence) {
      if (f.post < 0) f.post = hasPost(BlockIds::name(f.index), c, r) ? 1 : 0;
      return f.post == 1 && inPost(fx);
    }
    if (f.gate && gateClosed(c, r)) return inPost(fx);
    if (!fenceTops || !inPost(fx)) return false;
    if (f.topBelow < 0) f.topBelow = fenceTopBelow(c, r) ? 1 : 0;
    return f.topBelow == 1;
  }
};

}  // namespace game_collision_detail

namespace {

// The last sample number k of a run from 0 (k * step - length <= step / 2), as the probe counts.
int32_t lastSample(double length, double step) {
  int32_t k = 0;
  while ((k + 1) * step - length <= step / 2) ++k;
  return k;
}

// A memory kept for probes of one length and step: started anew for another.
void shapeMemo(mob_tick::ProbeMemo& memo, double length, double step) {
  if (memo.length == length && memo.step == step) return;
  memo = mob_tick::ProbeMemo();
  memo.length = length;
  memo.step = step;
  memo.samples = lastSample(length, step);
}

}  // namespace

bool mob_tick::sideProbe(GameShared& game, ProbeMemo& memo, double x, double y, double height, double step) {
  using namespace game_collision_detail;
  if (!memo.again || !(step > 0) || !(height >= 0) || height > 1e6) return game.collision(x, y, 0, height, step);
  shapeMemo(memo, height, step);
  // The samples run down one column from y, step by step (less than a row): they meet every row
  // from the first sample's to the last's, and all share one place across the column.
  const int32_t c = CellCoords::floor(x);
  const int32_t first = CellCoords::floor(-y);
  const int32_t last = CellCoords::floor(-(y + memo.samples * step));
  if (c == CellCoords::OUTSIDE || first == CellCoords::OUTSIDE || last == CellCoords::OUTSIDE)
    return game.collision(x, y, 0, height, step);
  const bool post = inPost(x - c);
  if (memo.known && memo.at == c && memo.first == first && memo.last == last && memo.post == post) return memo.answer;
  const bool answer = game.collision(x, y, 0, height, step);
  bool plain = true;
  for (int32_t r = last; r <= first && plain; ++r) {
    const uint16_t facts = idFacts(game.access.getFGIndex(c, r));
    if (!(facts & PASS_HIT) && (facts & (HALF | STAIR | LILY_PAD))) plain = false;
  }
  memo.known = plain;
  memo.at = c;
  memo.first = first;
  memo.last = last;
  memo.post = post;
  memo.answer = answer;
  return answer;
}

bool mob_tick::rowProbe(GameShared& game, ProbeMemo& memo, double x, double y, double width, double step) {
  using namespace game_collision_detail;
  if (!memo.again || !(step > 0) || !(width >= 0) || width > 1e6) return game.collision(x, y, width, 0, step, false);
  shapeMemo(memo, width, step);
  // One row of samples from x on, step by step: every column from the first sample's to the last's.
  const int32_t r = CellCoords::floor(-y);
  const int32_t first = CellCoords::floor(x);
  const int32_t last = CellCoords::floor(x + memo.samples * step);
  if (r == CellCoords::OUTSIDE || first == CellCoords::OUTSIDE || last == CellCoords::OUTSIDE)
    return game.collision(x, y, width, 0, step, false);
  if (memo.known && memo.at == r && memo.first == first && memo.last == last) return memo.answer;
  const bool answer = game.collision(x, y, width, 0, step, false);
  // Fences and gates answer by the place across the cell, as the shaped blocks do.
  bool plain = true;
  for (int32_t c = first; c <= last && plain; ++c) {
    const uint16_t facts = idFacts(game.access.getFGIndex(c, r));
    if ((facts & PASS_HIT) ? (facts & (FENCE | GATE | BARS)) : (facts & (HALF | STAIR | LILY_PAD))) plain = false;
  }
  memo.known = plain;
  memo.at = r;
  memo.first = first;
  memo.last = last;
  memo.answer = answer;
  return answer;
}

bool mob_tick::isFenceCell(BlockIds::Index index) {
  using namespace game_collision_detail;
  return idFacts(index) & (FENCE | GATE | BARS);
}

bool Game::collision(double x, double y, double width, double height, double step, bool fenceTops, bool hitMode,
                     bool liquids) {
  using game_collision_detail::lastSampleBefore;
  // A step that is not positive would never advance: such a rectangle has no samples.
  if (!(step > 0)) return false;
  game_collision_detail::CellProbe probe{access};
  game_collision_detail::CellProbe::CellFacts facts;
  for (int32_t i = 0;; ++i) {
    // Counted by the offset, not the position: far from the origin (a position from a save) the
    // position no longer grows by a step, and the loop would never end.
    if (!(i * step - width <= step / 2)) break;
    const double px = x + i * step;
    // Through the grid's range-checked conversion: a point far outside is air, not an edge cell.
    const int32_t c = CellCoords::floor(px);
    if (c == CellCoords::OUTSIDE) continue;
    // Whether every sample of this column met air off the grid or a plain walk-through cell.
    bool columnOpen = true;
    // The row of the cell this column's last sample met (nothing, or it would have returned).
    int32_t metRow = CellCoords::OUTSIDE;
    for (int32_t j = 0;; ++j) {
      if (!(j * step - height <= step / 2)) break;
      const double py = y + j * step;
      const int32_t r = CellCoords::floor(-py);
      if (r == CellCoords::OUTSIDE) continue;
      // Further samples in a cell already met meet nothing either: in a plain walk-through cell
      // wherever they fall, in any other walk-through cell (fence, gate, fence top) when they
      // share the sample's place across the cell, as the samples of one column do. Only the
      // solid shapes (slab, stair, lily pad) answer by the height in the cell.
      if (c == facts.c && r == facts.r && ((facts.open && !fenceTops) || (facts.passable && r == metRow))) {
        // On to the first sample that may lie in the next row. The samples run down through
        // the rows (py grows with j), so all those before a sample still in row r are in it too.
        const int32_t last = lastSampleBefore(-static_cast<double>(r) - y, step, j);
        if (last > j && CellCoords::floor(-(y + last * step)) == r) {
          if (!(last * step - height <= step / 2)) break;  // the column ends inside the cell
          j = last;
        }
        continue;
      }
      if (probe.solidAt(px, py, c, r, fenceTops, hitMode, liquids, facts)) return true;
      metRow = r;
      columnOpen = columnOpen && facts.open;
    }
    // The rows of the samples are the same in every column: a further column in the same cell
    // column meets what this one met, nothing, when all it met was plain (fence tops aside,
    // whose posts depend on the place in the cell).
    if (columnOpen && !fenceTops) {
      const int32_t last = lastSampleBefore(c + 1 - x, step, i);
      if (last > i && CellCoords::floor(x + last * step) == c) {
        if (!(last * step - width <= step / 2)) break;
        i = last;
      }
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
        const BlockIds::Index index = access.getFGIndex(c, r);
        lastHits = game_collision_detail::idFacts(index) & game_collision_detail::LIQUID;
        if (lastHits && waterOnly) {
          const std::string& id = BlockIds::name(index);
          lastHits = id == "wr" || id == "sw";
        }
      }
      if (lastHits) return true;
    }
  }
  return false;
}

}  // namespace varnel
