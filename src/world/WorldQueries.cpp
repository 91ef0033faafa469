#include "world/WorldQueries.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"
#include "world/BlockIds.hpp"
#include "world/RaycastRecord.hpp"
#include "world/World.hpp"

namespace varnel::world_queries {

using quorant::Dyn;

namespace world_queries_detail {

// The ids that tip the light balance, by their numbers: the darkness test reads 121 cells for
// every crop of a farm each frame, and comparing numbers spares the text compares of each cell.
struct LightIds {
  BlockIds::Index torch = BlockIds::intern("th").value_or(BlockIds::AIR);
  BlockIds::Index jackOLantern = BlockIds::intern("jl").value_or(BlockIds::AIR);
  BlockIds::Index lantern = BlockIds::intern("lant").value_or(BlockIds::AIR);
  BlockIds::Index oddTorch = BlockIds::intern("ortorch").value_or(BlockIds::AIR);
  BlockIds::Index lamp = BlockIds::intern("light").value_or(BlockIds::AIR);
};

const LightIds& lightIds() {
  static const LightIds ids;
  return ids;
}

// What one cell holding `id` adds to the light balance around a cell.
int32_t lightOf(const World& world, const LightIds& ids, BlockIds::Index id, int32_t x, int32_t y) {
  if (id == BlockIds::AIR) return 0;
  if (id == ids.torch || id == ids.jackOLantern || id == ids.lantern) return 1;
  if (id == ids.oddTorch) return -1;
  if (id == ids.lamp) {
    // A lamp is lit by any signal entry whose strength is missing or not 0.
    const Dyn* signal = world.hasSignal.find(x, y);
    if (signal && (signal->get(0).isNull() || signal->get(0).asFloat() != 0)) return 1;
  }
  return 0;
}

}  // namespace world_queries_detail

bool isFullWaterLevels(const Dyn& levels) {
  return levels.size() >= 2 && levels.get(0).asFloat() == 10 && levels.get(1).asFloat() == 10;
}

bool ifDark(const World& world, int32_t x, int32_t y) {
  const world_queries_detail::LightIds& ids = world_queries_detail::lightIds();
  int32_t balance = 0;
  for (int32_t cx = x - 5; cx <= x + 5; ++cx) {
    // Cells outside the grid and past a column's end are air, which adds nothing.
    std::span<const BlockIds::Index> column = world.scene.column(cx);
    const int32_t top = std::min<int32_t>(y + 5, static_cast<int32_t>(column.size()) - 1);
    for (int32_t cy = std::max<int32_t>(y - 5, 0); cy <= top; ++cy)
      balance += world_queries_detail::lightOf(world, ids, column[static_cast<size_t>(cy)], cx, cy);
  }
  if (balance > 0) return false;
  if (balance < 0) return true;
  // No light either way: the surroundings decide.
  if (world.sceneNum == 2 || world.sceneNum == 3) return false;
  if (y >= 270) return false;
  if (world.tim >= 50 || world.tim < 0) return true;
  if (world.raining == 2) return true;
  return y < 70;
}

bool getSnowRegion(const World& world, int32_t x) {
  Dyn v = world.snowRegions.get(x);
  return v.isBool() && v.asBool();
}

void setSnowRegion(World& world, int32_t x, bool value) { world.snowRegions.set(x, Dyn(value)); }

int32_t getDifficultyNumber(const World& world) {
  const std::string& difficulty = world.difficulty;
  if (difficulty == "peaceful") return 0;
  if (difficulty == "easy") return 1;
  if (difficulty == "hard") return 3;
  return 2;
}

Dyn raycastSolidBlock(const World& world, double x0, double y0, double angle, double maxDistance) {
  constexpr double INF = std::numeric_limits<double>::infinity();
  // Cells run with y upward: the start is (x0, -y0).
  const double sx = x0;
  const double sy = -y0;
  const double dx = std::cos(angle);
  const double dy = -std::sin(angle);
  const int32_t stepX = dx >= 0 ? 1 : -1;
  const int32_t stepY = dy >= 0 ? 1 : -1;
  // A direction without a component on an axis never crosses a border of it (at angle 0, dy is
  // -0, which would otherwise turn into a step upwards at an infinite distance).
  double tMaxX = INF;
  double tMaxY = INF;
  double tDeltaX = INF;
  double tDeltaY = INF;
  if (dx != 0) {
    double frac = quorant::Mathz::modulus(sx, 1);
    tMaxX = stepX > 0 ? (1 - frac) / dx : frac / -dx;
    tDeltaX = std::abs(1 / dx);
  }
  if (dy != 0) {
    double frac = quorant::Mathz::modulus(sy, 1);
    tMaxY = stepY > 0 ? (1 - frac) / dy : frac / -dy;
    tDeltaY = std::abs(1 / dy);
  }
  double cx = sx;
  double cy = sy;
  const double reach = maxDistance * maxDistance;
  while ((cx - sx) * (cx - sx) + (cy - sy) * (cy - sy) <= reach) {
    bool alongX = tMaxX < tMaxY;
    if (alongX) {
      tMaxX += tDeltaX;
      cx += stepX;
    } else {
      tMaxY += tDeltaY;
      cy += stepY;
    }
    const std::string& id = world.getFG(cx, cy);
    if (BlockTraits::isTrue(id, BlockProp::WALK_THROUGH_BLOCK_HIT)) continue;
    double m = std::min(tMaxX, tMaxY);
    auto cell = [](double v) { return Dyn(static_cast<int32_t>(std::floor(v))); };
    using R = RaycastRecord;
    return Dyn::record({{R::X, cell(cx)},
                        {R::Y, cell(cy)},
                        {R::PIXEL_X, Dyn(x0 + m * dx)},
                        {R::PIXEL_Y, Dyn(-y0 + m * dy)},
                        {R::PREVIOUS_X, alongX ? cell(cx + stepX) : cell(cx)},
                        {R::PREVIOUS_Y, alongX ? cell(cy) : cell(cy + stepY)}});
  }
  return Dyn();
}

// The player's inventory slots.

bool isEmptySlot(World& world, std::optional<int32_t> slot) {
  const int32_t s = slot.value_or(-1) == -1 ? world.selectedInventoryItem : *slot;
  Dyn stack = world.inventoryList.get(s);
  auto repair = [&] {
    world.setInventoryItem(s, ItemView::emptyItem());
    return true;
  };
  if (stack.isNull()) return repair();
  ItemView item(stack);
  Dyn type = item.typeValue();
  std::string name = ItemView::text(type);
  if (name == "air") return true;
  if (type.isNull() || name == "undefined" || name.empty() || name == "na") return repair();
  Dyn count = item.countValue();
  if (count.isNull()) return false;
  if (count.isNumber() && count.asFloat() == 0) return repair();
  return false;
}

int32_t findInInventory(const World& world, std::string_view type) {
  for (int32_t i = 0; i < World::INVENTORY_SLOTS; ++i) {
    Dyn stack = world.inventoryList.get(i);
    if (stack.isNull()) continue;
    ItemView item(stack);
    Dyn count = item.countValue();
    bool holds = count.asFloat() >= 1 || (count.isString() && count.asString().empty());
    if (item.type() == type && holds) return i;
  }
  return -1;
}

}  // namespace varnel::world_queries
