#include "blocks/fluids/LiquidLevels.hpp"

#include <cmath>
#include <vector>

#include "blockdata/BlockTraits.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace liquid_levels_detail {

// A whole level 0 to 10, checked before it is cast.
std::optional<int32_t> level(const Dyn& v) {
  if (v.isInt()) {
    const int32_t n = v.asInt();
    if (n >= 0 && n <= 10) return n;
    return std::nullopt;
  }
  if (v.isFloat()) {
    const double d = v.asFloat();
    if (d >= 0 && d <= 10 && std::floor(d) == d) return static_cast<int32_t>(d);
  }
  return std::nullopt;
}

// The places of the two levels in a stored pair.
constexpr size_t LEFT = 0;
constexpr size_t RIGHT = 1;

}  // namespace liquid_levels_detail

std::optional<LevelPair> LiquidLevels::read(const Dyn* entry) {
  using namespace liquid_levels_detail;
  if (!entry || !(entry->isArray() || entry->isList())) return std::nullopt;
  // The elements are read where they are: every liquid cell reads its pair more than once a frame.
  const std::vector<Dyn>& items = entry->items();
  if (items.size() != 2) return std::nullopt;
  std::optional<int32_t> a = level(items[LEFT]);
  std::optional<int32_t> b = level(items[RIGHT]);
  if (!a || !b) return std::nullopt;
  return LevelPair{*a, *b};
}

std::optional<LevelPair> LiquidLevels::at(const World& world, int32_t x, int32_t y) {
  return read(world.water.find(x, y));
}

LevelPair LiquidLevels::orDefault(const World& world, int32_t x, int32_t y) {
  if (std::optional<LevelPair> stored = at(world, x, y)) return *stored;
  return BlockTraits::isTrue(world.getFG(x, y), BlockProp::LIQUID) ? SOURCE : LevelPair{0, 0};
}

Dyn LiquidLevels::make(LevelPair pair) { return Dyn::array({Dyn(pair.left), Dyn(pair.right)}); }

void LiquidLevels::store(World& world, int32_t x, int32_t y, LevelPair pair) { world.water.set(x, y, make(pair)); }

}  // namespace varnel
