/*
 * Applies a blast to the foreground grid in two passes. The first walks a square round the centre,
 * mines or lights the blocks it meets and, when the blast sets fire, notes the cells that are
 * already air. The second sets fire to noted cells that touch a block with a flammability rate.
 * Water on one of the centre's four sides stops both before anything changes.
 */
#include "blocks/ExplosionRules.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "blocks/redstone/Block_TNT.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "world/CellCoords.hpp"
#include "world/WorldAccess.hpp"

namespace varnel::explosion_rules {

namespace explosion_detail {

constexpr std::array<std::string_view, 10> BLAST_PROOF{"b",      "br",          "stairbr", "halfbr", "ob",
                                                       "stairob", "halfob",     "portalstone", "pf", "bdob"};
// A lit TNT that the blast reaches goes off (70 + up to 24) x 2 counts into its fuse: 12 to 60
// frames before the fuse's end.
constexpr int32_t CHAINED_FUSE_BASE = 70;
// The scaled draw is cut to a whole number from 0 to 24, so the count set is even, from 140 to
// 188.
constexpr int32_t CHAINED_FUSE_SPREAD = 25;
constexpr int32_t PARTICLES_SOME = 2;

bool protectedOrLiquid(const std::string& id) { return isBlastProof(id) || BlockTraits::isTrue(id, BlockProp::LIQUID); }

}  // namespace explosion_detail

bool isBlastProof(std::string_view id) {
  using explosion_detail::BLAST_PROOF;
  return std::find(BLAST_PROOF.begin(), BLAST_PROOF.end(), id) != BLAST_PROOF.end();
}

void breakBlocks(WorldAccess& access, double x, double y, double power, bool fire) {
  using namespace explosion_detail;
  using quorant::Mathz;
  // The form !(power > 0) turns away a NaN power along with zero and negative ones.
  if (!std::isfinite(x) || !std::isfinite(y) || !(power > 0) || !std::isfinite(power)) return;
  const int32_t cx = Mathz::truncateToInt(x);
  const int32_t cy = Mathz::truncateToInt(y);
  for (auto [nx, ny] : {std::pair{cx, cy + 1}, {cx, cy - 1}, {cx + 1, cy}, {cx - 1, cy}})
    if (access.getFG(nx, ny) == "wr") return;

  // Half the power, rounded: power 5 gives 3, so a centre at 10 covers columns 7 to 13.
  const double reach = std::floor(power * 0.5 + 0.5);
  // The square, cut to the grid: a blast of a huge power visits the world once, not for ever.
  const int32_t fromI = std::max(0, Mathz::truncateToInt(x - reach));
  const int32_t toI = std::min(CellCoords::MAX_COLUMNS, Mathz::truncateToInt(x + reach + 1));
  const int32_t fromJ = std::max(0, Mathz::truncateToInt(y - reach));
  const int32_t toJ = std::min(CellCoords::MAX_ROWS, Mathz::truncateToInt(y + reach + 1));
  const bool particles = access.particleLevel() >= PARTICLES_SOME;
  std::vector<BlockCell> airCells;
  for (int32_t i = fromI; i < toI; ++i) {
    for (int32_t j = fromJ; j < toJ; ++j) {
      // A copy: breaking a block changes the grid under the id.
      const std::string id = access.getFG(i, j);
      if (id == "air") {
        if (fire) airCells.push_back({i, j});
        continue;
      }
      // Holds only for a whole-numbered centre. This cell skips the draw, and a TNT here is mined,
      // not lit.
      if (i == x && j == y) {
        if (!protectedOrLiquid(id)) access.mineBlock(i, j, true);
        continue;
      }
      const double di = i - x;
      const double dj = j - y;
      // Matters for small blasts: at power 1 the corner's 2 exceeds 1, at power 5 its 18 is within
      // 25.
      if (di * di + dj * dj > power * power) continue;
      if (static_cast<int32_t>(4 * quorant::Random::uniform()) == 0) continue;
      if (particles)
        access.addParticlesOver("smoke", 3, 0, i - 0.5, 1, -j - 0.5, 1, false);
      if (id == "TNT") {
        // The TNT's object goes with the lighting: nothing of it is read after explode.
        quorant::Ref<Block> block(access.getBlock(i, j));
        if (auto* tnt = dynamic_cast<Block_TNT*>(block.get())) {
          tnt->setPlayingTNT =
              (CHAINED_FUSE_BASE + static_cast<int32_t>(CHAINED_FUSE_SPREAD * quorant::Random::uniform())) * 2;
          tnt->explode();
        } else {
          access.igniteTNT(i, j);
        }
        continue;
      }
      if (protectedOrLiquid(id)) continue;
      access.mineBlock(i, j, true);
    }
  }
  // Runs after the breaking: a block mined above gets no fire in its own cell, and neighbours are
  // read as the blast left them.
  for (const BlockCell& cell : airCells) {
    for (auto [nx, ny] : {std::pair{cell.x + 1, cell.y}, {cell.x - 1, cell.y}, {cell.x, cell.y + 1}, {cell.x, cell.y - 1}}) {
      // Only null is refused, so a rate of 0 is enough.
      if (BlockData::get(access.getFG(nx, ny), BlockProp::FLAM_RATE).isNull()) continue;
      access.setFG(cell.x, cell.y, "fire");
      access.reloadBlock(cell.x, cell.y);
      break;
    }
  }
}

}  // namespace varnel::explosion_rules
