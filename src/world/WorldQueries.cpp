#include "world/WorldQueries.hpp"

#include <cmath>
#include <limits>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "quorant/Mathz.hpp"
#include "world/World.hpp"

namespace varnel::world_queries {

using quorant::Dyn;

namespace world_queries_detail {

// What one cell adds to the light balance around a cell.
int32_t lightOf(const World& world, int32_t x, int32_t y) {
  const std::string& id = world.getFG(x, y);
  if (id == "th" || id == "jl" || id == "lant") return 1;
  if (id == "ortorch") return -1;
  if (id == "light") {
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
  int32_t balance = 0;
  for (int32_t cx = x - 5; cx <= x + 5; ++cx)
    for (int32_t cy = y - 5; cy <= y + 5; ++cy) balance += world_queries_detail::lightOf(world, cx, cy);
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
    return Dyn::record({{"x", cell(cx)},
                        {"y", cell(cy)},
                        {"pixelX", Dyn(x0 + m * dx)},
                        {"pixelY", Dyn(-y0 + m * dy)},
                        {"previousX", alongX ? cell(cx + stepX) : cell(cx)},
                        {"previousY", alongX ? cell(cy) : cell(cy + stepY)}});
  }
  return Dyn();
}

}  // namespace varnel::world_queries
