#include "blockdata/BlockTraits.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "blockdata/BlockData.hpp"
#include "quorant/Text.hpp"

namespace varnel {

using quorant::Dyn;

// [SECTION] reading properties

bool BlockTraits::isTrue(std::string_view id, BlockProp prop) {
  Dyn v = BlockData::get(id, prop);
  return v.isBool() && v.asBool();
}

bool BlockTraits::isSet(std::string_view id, BlockProp prop) { return !BlockData::get(id, prop).isNull(); }

bool BlockTraits::isEmptyId(std::string_view id) {
  return id.empty() || id == "air" || id == "na" || id == "undefined";
}

// [SECTION] mining, drops and wear

std::string BlockTraits::pickedType(std::string_view id) {
  // The parts that exist only in the world; picking one gives the item that places it.
  static constexpr std::array<std::string_view, 20> WORLD_PARTS{
      "dr1",  "dr2",  "dr3", "dr4",     "idr1",    "idr2",     "idr3",     "idr4", "bdr1", "bdr2",
      "bdr3", "bdr4", "td2", "piston1", "piston2", "spiston1", "spiston2", "bed1", "bed2", "rs"};
  if (std::find(WORLD_PARTS.begin(), WORLD_PARTS.end(), id) != WORLD_PARTS.end()) {
    Dyn d = BlockData::get(id, BlockProp::DROP_DIFFERENT);
    if (d.isString() && d.asString() != "na") return d.asString();
  }
  return std::string(id);
}

std::string_view BlockTraits::noteInstrument(std::string_view belowId) {
  if (isSet(belowId, BlockProp::IS_STONE)) return "kick";
  if (isSet(belowId, BlockProp::IS_WOOD)) return "bass";
  if (isSet(belowId, BlockProp::IS_MUSH)) return "snare";
  return "piano";
}

int32_t BlockTraits::durabilityBar(std::string_view type, double wear) {
  double life = BlockData::get(type, BlockProp::LIFE).asFloat();
  if (!isTrue(type, BlockProp::TOOL) || life <= 0 || wear < 1) return -1;
  return static_cast<int32_t>(std::ceil(26 * durabilityFraction(type, wear)));
}

double BlockTraits::durabilityFraction(std::string_view type, double wear) {
  double life = BlockData::get(type, BlockProp::LIFE).asFloat();
  if (!(life > 0)) return 0;
  const double left = 1 - wear / life;
  // NaN wear reads as worn out.
  return left >= 0 && left <= 1 ? left : (left > 1 ? 1 : 0);
}

double BlockTraits::repairedWear(std::string_view type, double wear1, double wear2) {
  return repairedWearOfLife(BlockData::get(type, BlockProp::LIFE).asFloat(), wear1, wear2);
}

double BlockTraits::repairedWearOfLife(double life, double wear1, double wear2) {
  // The two wears with a 15 per cent penalty, less 130 per cent of one life, never below a new
  // tool. The sums run in this order, with the factor next to -1.3 on the side of zero: stored
  // tools carry the exact doubles it gives (worn 30 and 38: 0.20000000000000995).
  return std::max(0.0, 1.15 * wear2 + (1.15 * wear1 + life * -1.2999999999999998));
}

double BlockTraits::anvilRepairedWear(std::string_view type, double wear, int32_t materials) {
  double life = BlockData::get(type, BlockProp::LIFE).asFloat();
  return std::max(0.0, wear - materials * (life / 3));
}

double BlockTraits::commandWear(std::string_view type, double damage) {
  if (damage < 0 && (isTrue(type, BlockProp::TOOL) || isTrue(type, BlockProp::UNSTACKABLE)))
    return BlockData::get(type, BlockProp::LIFE).asFloat() - std::fabs(damage);
  return damage;
}

// [SECTION] placement, collision and movement

bool BlockTraits::isSolid(std::string_view id) { return !isTrue(id, BlockProp::WALK_THROUGH_BLOCK); }

bool BlockTraits::isFreeForPlacing(std::string_view cellId, std::string_view heldType) {
  return cellId == "air" || isTrue(cellId, BlockProp::LIQUID) ||
         (isTrue(cellId, BlockProp::REPLACEABLE) && !isTrue(heldType, BlockProp::REPLACEABLE));
}

bool BlockTraits::blocksPlayer(std::string_view type) {
  return !isTrue(type, BlockProp::WALK_THROUGH_BLOCK_HIT) || isTrue(type, BlockProp::ACTUALLY_HAS_COLLISION_THOUGH);
}

namespace {
// A shape number as the world keeps it; anything that is not a number is no state.
double shapeNumber(const Dyn& state) { return state.isNumber() ? state.asFloat() : 0; }
}  // namespace

bool BlockTraits::slabSolidAt(const Dyn& state, double fy) { return shapeNumber(state) == 2 ? fy > 0.5 : fy < 0.5; }

bool BlockTraits::stairSolidAt(const Dyn& state, double fx, double fy) {
  double s = shapeNumber(state);
  if (s == 2) return fx < 0.5 || fy < 0.5;
  if (s == 3) return fx > 0.5 || fy > 0.5;
  if (s == 4) return fx < 0.5 || fy > 0.5;
  return fx > 0.5 || fy < 0.5;  // 1, or no state: rising to the right
}

bool BlockTraits::stalkStandsOn(std::string_view stalk, std::string_view belowId) {
  Dyn below = BlockData::get(stalk, BlockProp::PLACE_ON).get(0);
  return below.isKeyed() && below.has(belowId);
}

bool BlockTraits::fenceJoins(std::string_view fenceKind, std::string_view neighbourId) {
  if (!isTrue(neighbourId, BlockProp::WALK_THROUGH_BLOCK_HIT)) return true;
  Dyn attach = BlockData::get(fenceKind, BlockProp::BLOCK_ATTACH);
  return attach.isKeyed() && attach.has(neighbourId);
}

bool BlockTraits::liquidFlowsInto(std::string_view id) {
  return id == "air" || isTrue(id, BlockProp::WATER_WALK_THROUGH_BLOCK);
}

bool BlockTraits::fallingBlockFallsInto(std::string_view id) {
  return id == "air" || isTrue(id, BlockProp::REPLACEABLE);
}

bool BlockTraits::fallingBlockDestroyedBy(std::string_view id) { return id == "la" || id == "ad"; }

// [SECTION] world rules

bool BlockTraits::feedsFire(std::string_view id) {
  // Netherrack and magma burn for ever by their nature; everything else is fuel by its rate.
  return id == "n" || id == "magma" || isSet(id, BlockProp::FLAM_RATE);
}

bool BlockTraits::pistonDrops(std::string_view id) { return isTrue(id, BlockProp::PISTON_DROP); }

bool BlockTraits::pistonStops(std::string_view id) { return isTrue(id, BlockProp::PISTON_DONT_PUSH); }

bool BlockTraits::dragonBreaks(std::string_view id) { return !isTrue(id, BlockProp::DRAGON_DONT_BREAK); }

bool BlockTraits::endermanTakes(std::string_view id) {
  return id != "air" && isTrue(id, BlockProp::ENDERMEN_CAN_CHANGE);
}

bool BlockTraits::acidRunsDownInto(std::string_view id) { return id == "air" || acidSpreadsInto(id); }

bool BlockTraits::acidSpreadsInto(std::string_view id) {
  return isTrue(id, BlockProp::WATER_WALK_THROUGH_BLOCK) || isTrue(id, BlockProp::ACID_BURN);
}

bool BlockTraits::fireEggLights(std::string_view id) { return BlockData::get(id, BlockProp::FLAMMABLE).truthy(); }

// [SECTION] use and processing

int32_t BlockTraits::fuel(std::string_view type) { return BlockData::get(type, BlockProp::FUEL).asInt(); }

Dyn BlockTraits::smeltsInto(std::string_view type) { return BlockData::get(type, BlockProp::SMELTS_INTO); }

bool BlockTraits::brewIngredient(std::string_view type) { return isTrue(type, BlockProp::BREW_INGREDIENT); }

bool BlockTraits::enchantable(std::string_view type) { return isTrue(type, BlockProp::ENCHANTABLE); }

bool BlockTraits::compostRaises(std::string_view type, double r) {
  Dyn chance = BlockData::get(type, BlockProp::COMPOST_CHANCE);
  return chance.isNumber() && chance.asFloat() >= r;
}

// [SECTION] pictures

namespace block_traits_detail {
// A picture state that no texture has: the atlas shows "missing" for it.
constexpr std::string_view NO_PICTURE = "missing";
// floor(v) as a whole number; none when v is not a number or beyond what a whole number holds
// (a stored state of 1e300 from a save or a command).
std::optional<int64_t> wholeStage(double v) {
  const double f = std::floor(v);
  if (!(f >= -9.0e18 && f <= 9.0e18)) return std::nullopt;
  return static_cast<int64_t>(f);
}
}  // namespace block_traits_detail

double BlockTraits::liquidSurfaceDrop(double level, int32_t liquidStates) {
  if (level >= 9) return 0;
  const double k = (level + liquidStates - 10) / (liquidStates - 2.0);
  const double radicand = 1 - 0.775 * k;
  // No level count of 2 (a zero denominator) nor a level the curve does not reach (an unset
  // count, a crafted level) may put a NaN or an infinity into the vertices: the surface is at the
  // top then.
  if (!(radicand >= 0) || !std::isfinite(radicand)) return 0;
  return std::sqrt(radicand);
}

std::string BlockTraits::cropTexture(std::string_view id, const Dyn& growth) {
  if (growth.isNull()) return "crop_0";
  double pictures = BlockData::get(id, BlockProp::MAX_GROW_STATE).asFloat();
  std::optional<int64_t> stage = block_traits_detail::wholeStage((growth.asFloat() - 1) * pictures / 7);
  return stage ? quorant::cat("crop_", *stage) : std::string(block_traits_detail::NO_PICTURE);
}

bool BlockTraits::stemAttached(std::string_view stemId, const Dyn& growth, const Dyn& facing,
                               std::string_view neighbourId) {
  Dyn fruit = BlockData::get(stemId, BlockProp::ASSOCIATED_CROP_BLOCK);
  double side = facing.asFloat();
  return growth.asFloat() == 7 && (side == -1 || side == 1) && fruit.isString() && fruit.asString() == neighbourId;
}

std::string BlockTraits::cakeTexture(std::string_view id, const Dyn& state) {
  if (state.isNull()) return "0";
  double pictures = BlockData::get(id, BlockProp::MAX_STATE).asFloat();
  std::optional<int64_t> stage = block_traits_detail::wholeStage(pictures * (state.asFloat() - 1) / 7);
  return stage ? quorant::cat(*stage) : std::string(block_traits_detail::NO_PICTURE);
}

int32_t BlockTraits::doorStateRow(std::string_view id) {
  return BlockData::get(id, BlockProp::BLOCK_ASSOCIATION).asString() == "top" ? -1 : 0;
}

bool BlockTraits::doorFlipped(const Dyn& state) { return state.isNumber() && state.asFloat() == 2; }

std::string BlockTraits::railTexture(std::string_view id, const Dyn& state) {
  bool powered = isTrue(id, BlockProp::POWERED_TYPE_RAIL) && state.get(1).asFloat() > 0;
  return quorant::cat(powered ? "on_" : "off_", state.get(0).asFloat() == 1 ? "straight" : "slope");
}

}  // namespace varnel
