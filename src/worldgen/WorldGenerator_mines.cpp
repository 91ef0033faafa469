// The carving builders of the underground: the random-walk mine that every vein, patch, pocket,
// tunnel and cave is made of, the liquid cavern and the End's wedge of air.
#include <array>
#include <bitset>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "world/BlockIds.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"
#include "worldgen/WorldGenerator.hpp"
#include "worldgen/WorldRandom.hpp"

namespace varnel {

namespace worldgen_mines_detail {

// The ids the blob's cell rule looks at, by their numbers (fixed for the whole run), so that a
// cell is tested without comparing texts: mines carve millions of cells.
struct MineIds {
  BlockIds::Index sand, sandstone, leaves, trunk, water;
  // Cells a mine leaves as they are without stopping its blob: open caves, plants, wood, fruit
  // leaves, coral and moss stone; marked by number.
  std::bitset<BlockIds::CAPACITY> kept;
};

BlockIds::Index mineId(std::string_view id) { return BlockIds::intern(id).value_or(BlockIds::AIR); }

const MineIds& mineIds() {
  static const MineIds ids = [] {
    MineIds m{mineId("sd"), mineId("ss"), mineId("lv"), mineId("wd1"), mineId("wr"), {}};
    for (const char* id : {"air", "wd", "lv1", "lv2", "lv3", "lv4", "ct", "sw", "coral", "ms"}) m.kept.set(mineId(id));
    return m;
  }();
  return ids;
}

// The number of steps a length gives: floor(length - 1), 0 for anything below 1.
int32_t mineSteps(double length) {
  double n = std::floor(length - 1);
  if (!(n >= 1)) return 0;
  return n >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(n);
}

}  // namespace worldgen_mines_detail

void WorldGenerator::makeMine(int32_t x, int32_t y, double size, double length, std::optional<std::string_view> id,
                              bool fixed) {
  World& w = world();
  // No id writes empty cells, but compares unequal to "air" in the rules of the blob.
  const std::string_view written = id ? *id : std::string_view("air");
  const bool isAir = id && *id == "air";
  const bool isCoral = id && *id == "coral";
  const bool isClay = id && *id == "cy1";
  // The cell rule of a blob; false when the cell refuses it, which ends the step's blob.
  const worldgen_mines_detail::MineIds& ids = worldgen_mines_detail::mineIds();
  // The id's number, looked up once: a mine writes thousands of cells of it.
  const std::optional<BlockIds::Index> writtenIndex = written == "undefined" ? std::nullopt : BlockIds::intern(written);
  auto write = [&](int32_t cx, int32_t cy) {
    if (writtenIndex)
      w.setFGIndex(cx, cy, *writtenIndex);
    else
      w.setFG(cx, cy, written);
  };
  auto carve = [&](int32_t cx, int32_t cy) {
    // The three cells the rule reads lie in one column: it is looked up once (air outside it, as
    // getFGIndex reads). The write below may move the column, so nothing reads it after.
    const std::span<const BlockIds::Index> column = w.scene.column(cx);
    auto cell = [&column](int32_t row) {
      return row >= 0 && static_cast<size_t>(row) < column.size() ? column[static_cast<size_t>(row)] : BlockIds::AIR;
    };
    const BlockIds::Index here = cell(cy);
    if (isClay && here == ids.sand) {
      write(cx, cy);
      return true;
    }
    if (!isAir && (here == ids.sand || here == ids.sandstone)) return false;
    if (here == ids.leaves) return false;
    // Nothing is carved beneath a tree trunk.
    const BlockIds::Index above = cell(cy + 1);
    if (above == ids.trunk) return false;
    if (!isCoral && (here == ids.water || above == ids.water || cell(cy + 2) == ids.water)) return false;
    if (ids.kept[here]) return true;
    write(cx, cy);
    return true;
  };

  w.setFG(x, y, written);
  int32_t bx = 0;
  int32_t by = 0;
  if (fixed) {
    bx = 10 + 80 * randomNumber(0, 1);
    by = 50;
  } else {
    bx = randomNumber(0, 99);
    by = randomNumber(0, 99);
  }
  const int32_t n = worldgen_mines_detail::mineSteps(length);
  if (n < 1) return;
  const double r = size;
  const double blobCells = std::floor(r * r);
  const int64_t blob = blobCells >= 1 ? static_cast<int64_t>(std::fmin(blobCells, 1e9)) : 1;
  // The walk draws four to six times a step and never reads the state otherwise.
  WorldRandom::Run draws(seed);
  const WorldRandom::Range percent(0, 99);
  const WorldRandom::Range offset(0, r - 1);
  for (int64_t k = 1; k <= n; ++k) {
    if (draws.randomNumber(percent) <= bx)
      ++x;
    else if (draws.randomNumber(percent) >= bx)
      --x;
    if (draws.randomNumber(percent) <= by)
      ++y;
    else if (draws.randomNumber(percent) >= by)
      --y;
    for (int64_t i = 0; i < blob; ++i) {
      int32_t dx = 0, dy = 0;
      draws.twoNumbers(offset, dx, dy);
      if (!carve(x + dx, y + dy)) {
        // A refused cell ends the blob and costs the walk a step.
        ++k;
        break;
      }
    }
  }
}

void WorldGenerator::makeCavern(int32_t x, int32_t y, std::string_view liquid) {
  World& w = world();
  const int32_t surface = y;
  int32_t cx = x;
  int32_t cy = y;
  for (int32_t box = 0; box < 8; ++box) {
    cx += 1;
    cy += randomNumber(0, 2) - 1;
    int32_t i0 = -randomNumber(0, 2);
    int32_t i1 = randomNumber(1, 3) + 1;
    for (int32_t i = i0; i < i1; ++i) {
      int32_t column = cx + i;
      int32_t j0 = -randomNumber(0, 2);
      int32_t j1 = randomNumber(1, 3) + 1;
      for (int32_t j = j0; j < j1; ++j) {
        int32_t row = cy + j;
        if (row < surface) {
          // A cell outside the grid holds nothing, so it gets no liquid records either.
          if (!w.setFG(column, row, liquid)) continue;
          w.firstTimes.set(column, row, quorant::Dyn(true));
          w.water.set(column, row, quorant::Dyn::array({quorant::Dyn(10), quorant::Dyn(10)}));
        } else {
          // Only the surface row or the one above it opens, and only where it is stone; every
          // cell above the surface still draws.
          int32_t t = randomNumber(0, 1);
          if (row == surface + t && w.getFG(column, row) == "r") w.setFG(column, row, "air");
        }
      }
    }
  }
}

void WorldGenerator::makeEnderMine(int32_t x, int32_t y) {
  World& w = world();
  if (y < 0) return;
  for (int32_t row = y; row >= 0; --row) {
    const int32_t k = y - row;
    // In exactly this form: the left edge rounds, the right edge compares unrounded.
    const double left = std::floor(static_cast<double>(row - y) * 0.6 + 0.5);
    const double right = static_cast<double>(k) * 0.6 + static_cast<double>(x);
    for (double column = static_cast<double>(x) + left; column <= right; column += 1)
      w.setFGIndex(CellCoords::trunc(column), row, BlockIds::AIR);
  }
}

}  // namespace varnel
