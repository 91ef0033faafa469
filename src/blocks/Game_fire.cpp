// Which blocks feed a fire, which help it spread, and which it burns away.
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace {
constexpr int32_t SIDES[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left, right, below, above
}  // namespace

bool Game::canBeOnFire(int32_t x, int32_t y) { return BlockTraits::feedsFire(access.getFG(x, y)); }

bool Game::canCatchOnFire(int32_t x, int32_t y) {
  Dyn rate = BlockData::get(access.getFG(x, y), BlockProp::FLAM_RATE);
  if (rate.isNull() || rate.asFloat() == 0) return false;
  return canBeOnFire(x, y);
}

bool Game::canFireExistAt(int32_t x, int32_t y) {
  std::string id = access.getFG(x, y);
  if (id != "air" && id != "fire") return false;
  for (const auto& d : SIDES)
    if (canBeOnFire(x + d[0], y + d[1])) return true;
  return false;
}

bool Game::burnsAway(int32_t x, int32_t y, double r) {
  std::string id = access.getFG(x, y);
  Dyn rate = BlockData::get(id, BlockProp::FLAM_RATE);
  return !rate.isNull() && rate.asFloat() > r && BlockTraits::isTrue(id, BlockProp::FLAMMABLE);
}

bool Game::lavaCanIgnite(int32_t x, int32_t y) {
  if (access.getFG(x, y) != "air") return false;
  for (const auto& d : SIDES)
    if (canCatchOnFire(x + d[0], y + d[1])) return true;
  return false;
}

void Game::extinguishBlock(int32_t x, int32_t y) {
  // Each fire beside the cell, and the three cells around it other than this one.
  struct Around {
    int32_t dx, dy;
    int32_t others[3][2];
  };
  static constexpr Around FIRE_NEIGHBOURS[] = {
      {-1, 0, {{-2, 0}, {-1, -1}, {-1, 1}}},
      {1, 0, {{2, 0}, {1, -1}, {1, 1}}},
      {0, -1, {{0, -2}, {-1, -1}, {1, -1}}},
      {0, 1, {{0, 2}, {-1, 1}, {1, 1}}},
  };
  for (const Around& a : FIRE_NEIGHBOURS) {
    if (access.getFG(x + a.dx, y + a.dy) != "fire") continue;
    bool fed = false;
    for (const auto& o : a.others) fed = fed || canBeOnFire(x + o[0], y + o[1]);
    if (!fed) requestRemove(x + a.dx, y + a.dy, true, false, true);
  }
}

// A fire goes through the removal procedure, which comes with block removal; until then the
// fires next to a changed cell stay.
void Game::removeFiresAround(int32_t, int32_t) {}

}  // namespace varnel
