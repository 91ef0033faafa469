/*
 * Answers questions about fire from the foreground grid without changing it. Two tests of a single
 * block carry the rest: feeding a fire decides where one can stand or must go out, and the
 * stricter catching test decides where lava can start one.
 */
#include "blocks/FireRules.hpp"

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"

namespace varnel::fire_rules {

using quorant::Dyn;

namespace {
constexpr int32_t SIDES[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left, right, below, above
}  // namespace

bool canBeOnFire(const WorldAccess& access, int32_t x, int32_t y) {
  return BlockTraits::feedsFire(access.getFG(x, y));
}

bool canCatchOnFire(const WorldAccess& access, int32_t x, int32_t y) {
  Dyn rate = BlockData::get(access.getFG(x, y), BlockProp::FLAM_RATE);
  // A block that feeds a fire without a rate stops here: it keeps a fire going but does not help
  // lava light one.
  if (rate.isNull() || rate.asFloat() == 0) return false;
  return canBeOnFire(access, x, y);
}

bool canFireExistAt(const WorldAccess& access, int32_t x, int32_t y) {
  std::string id = access.getFG(x, y);
  if (id != "air" && id != "fire") return false;
  for (const auto& d : SIDES)
    if (canBeOnFire(access, x + d[0], y + d[1])) return true;
  return false;
}

bool burnsAway(const WorldAccess& access, int32_t x, int32_t y, double r) {
  std::string id = access.getFG(x, y);
  Dyn rate = BlockData::get(id, BlockProp::FLAM_RATE);
  // The comparison is strict: a rate of 0.3 burns away on a draw of 0.2 but not on 0.3.
  return !rate.isNull() && rate.asFloat() > r && BlockTraits::isTrue(id, BlockProp::FLAMMABLE);
}

bool lavaCanIgnite(const WorldAccess& access, int32_t x, int32_t y) {
  if (access.getFG(x, y) != "air") return false;
  for (const auto& d : SIDES)
    if (canCatchOnFire(access, x + d[0], y + d[1])) return true;
  return false;
}

// The going block may still be in the grid, so it is left out: for (5, 5) and side 0, the fire at
// (4, 5) needs fuel at (3, 5), (4, 4) or (4, 6).
std::optional<BlockCell> unfedFireBeside(const WorldAccess& access, int32_t x, int32_t y, int32_t side) {
  // Each fire beside the cell, and the three cells around it other than this one.
  struct Around {
    int32_t dx, dy;
    int32_t others[3][2];
  };
  static constexpr Around FIRE_NEIGHBOURS[SIDE_COUNT] = {
      {-1, 0, {{-2, 0}, {-1, -1}, {-1, 1}}},
      {1, 0, {{2, 0}, {1, -1}, {1, 1}}},
      {0, -1, {{0, -2}, {-1, -1}, {1, -1}}},
      {0, 1, {{0, 2}, {-1, 1}, {1, 1}}},
  };
  if (side < 0 || side >= SIDE_COUNT) return std::nullopt;
  const Around& a = FIRE_NEIGHBOURS[side];
  if (access.getFG(x + a.dx, y + a.dy) != "fire") return std::nullopt;
  for (const auto& o : a.others)
    if (canBeOnFire(access, x + o[0], y + o[1])) return std::nullopt;
  return BlockCell{x + a.dx, y + a.dy};
}

}  // namespace varnel::fire_rules
