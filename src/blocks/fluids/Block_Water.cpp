/*
 * Each frame first settles whether the cell stays water: it may freeze once, or vanish in scene 2.
 * What remains may make the ambient sound, takes the shared flow step when the timer is due, then
 * updates its bubble column and hardens lava and acid beside it. Losing the cell to ice, scene or
 * flow ends the frame early, and one static tick spaces the sounds of all water cells.
 */
#include "blocks/fluids/Block_Water.hpp"

#include "blockdata/BlockTraits.hpp"
#include "blocks/fluids/LiquidFlow.hpp"
#include "blocks/fluids/LiquidLevels.hpp"
#include "quorant/Random.hpp"
#include "quorant/StaticReset.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"
#include "world/WorldQueries.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Water, "blocks.Block_Water");

int32_t Block_Water::lastPlayedWaterSound = 0;
void Block_Water::resetStatics() { lastPlayedWaterSound = 0; }
VARNEL_RESET_STATICS(Block_Water::resetStatics);

namespace block_water_detail {

constexpr double AMBIENT_CHANCE = 0.001;
constexpr int32_t AMBIENT_GAP = 10;  // world ticks between two ambient sounds, exclusive
constexpr double BUBBLE_CHANCE = 0.2;

BlockIds::Index idOf(std::string_view name) { return BlockIds::intern(name).value_or(BlockIds::AIR); }

}  // namespace block_water_detail

Block_Water::Block_Water() : Block(classInfo()) {}

void Block_Water::init() {
  LiquidFlow::init(*this, thisTick);
  inter();
}

void Block_Water::inter() { thisTick = 1; }

bool Block_Water::ifWater() { return LiquidFlow::step(*this, LiquidFlow::WATER); }

void Block_Water::frameEvent() {
  using namespace block_water_detail;
  // Freezing, removal and flow can take this block out of its cell while the method still runs, so
  // it holds itself.
  quorant::Ref<Block> self(this);
  Block::frameEvent();
  if (!world || !access) return;
  World& w = *world;
  if (freezeOnFirstFrame()) return;
  if (w.sceneNum == 2) {
    access->requestSound("sizzle", x - w.worldX, -y - w.worldY);
    access->requestRemove(x, y, true, false, true);
    return;
  }
  LiquidFlow::ensurePair(*this);
  // A stamp later than the tick is another world's: it has expired.
  if (quorant::Random::uniform() < AMBIENT_CHANCE &&
      (w.tick - lastPlayedWaterSound > AMBIENT_GAP || lastPlayedWaterSound > w.tick)) {
    lastPlayedWaterSound = w.tick;
    access->requestSound("water", x - w.worldX, -y - w.worldY, 1, 1);
  }
  if (LiquidFlow::due(thisTick) && !ifWater()) return;
  bubbleColumn();
  setNeighboursHard();
}

bool Block_Water::freezeOnFirstFrame() {
  if (!get_blockState().firstTimes.truthy()) return false;
  World& w = *world;
  // Cleared in the snapshot and the world before the tests below, so water that fails one does not
  // try again.
  editBlockState().firstTimes = quorant::Dyn(false);
  w.firstTimes.remove(x, y);
  if (!LiquidLevels::orDefault(w, x, y).full()) return false;
  // Directly above, the property must be true; for the three cells over that, y + 2 to y + 4, it
  // need only be set.
  if (!BlockTraits::isTrue(w.getFG(x, y + 1), BlockProp::WATER_WALK_THROUGH_BLOCK)) return false;
  for (int32_t up = 2; up <= 4; ++up)
    if (!BlockTraits::isSet(w.getFG(x, y + up), BlockProp::WATER_WALK_THROUGH_BLOCK)) return false;
  if (!world_queries::getSnowRegion(w, x)) return false;
  w.setFG(x, y, "ice");
  access->requestRemove(x, y, true, true, false);
  return true;
}

// The direction climbs one cell at a time through the states: with magma at y = 10, full water at
// 11 stores -1, and full water at 12 reads that mark and stores -1 too. Soul sand sends 1 up the
// same way.
void Block_Water::bubbleColumn() {
  using namespace block_water_detail;
  World& w = *world;
  if (!LiquidLevels::orDefault(w, x, y).full()) return;
  static const BlockIds::Index magma = idOf("magma"), soulSand = idOf("ssd");
  const BlockIds::Index below = w.getFGIndex(x, y - 1);
  auto markBelow = [&]() -> int32_t {
    if (below != fgId) return 0;
    const quorant::Dyn* mark = w.states.find(x, y - 1);
    if (!mark || !(mark->isInt() || mark->isFloat())) return 0;
    const double v = mark->asFloat();
    return v == -1 ? -1 : v == 1 ? 1 : 0;
  };
  const int32_t mark = markBelow();
  int32_t direction = 0;
  if (below == magma || mark == -1)
    direction = -1;
  else if (below == soulSand || mark == 1)
    direction = 1;
  if (direction == 0) {
    // Clearing the mark lets the water above lose its direction on its own next run, so a cut
    // column fades upward.
    w.states.remove(x, y);
    return;
  }
  w.states.set(x, y, quorant::Dyn(direction));
  if (quorant::Random::uniform() < BUBBLE_CHANCE)
    access->addParticlesOver("water", 1, 0, x + 0.25, 0.5, -y - 0.5, 1, true,
                             quorant::Dyn::record({{"bubble", direction < 0 ? "down" : "up"}}));
}

bool Block_Water::setNeighboursHard() {
  using namespace block_water_detail;
  World& w = *world;
  static const BlockIds::Index lava = idOf("la"), acid = idOf("ad");
  constexpr int32_t SIDES[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};  // left, right, above, below
  for (const auto& d : SIDES) {
    const int32_t nx = x + d[0], ny = y + d[1];
    const BlockIds::Index id = w.getFGIndex(nx, ny);
    if (id != lava && id != acid) continue;
    access->requestSound("sizzle", x - w.worldX, -y - w.worldY);
    // Read while the lava is still there, since its levels choose the result: a [10, 10] source
    // gives "ob", a [9, 9] cell "cs", and acid gives "cs" whatever its levels.
    const bool obsidian = id == lava && LiquidLevels::orDefault(w, nx, ny).full();
    quorant::Ref<Block> there(w.getBlock(nx, ny));
    access->requestRemove(nx, ny, true, false, false);
    w.setFG(nx, ny, obsidian ? "ob" : "cs");
    // Once this cell holds another block, the remaining sides are no longer this one's to harden.
    if (w.getBlock(x, y) != this) return true;
  }
  return false;
}

}  // namespace varnel
