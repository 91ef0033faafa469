/*
 * Each frame advances the flow timer, runs the shared liquid step when it is due, and only then
 * renews the light and rolls for a fire and a bubble. A step that loses the cell ends the frame
 * there, so nothing later acts for lava that is gone.
 */
#include "blocks/fluids/Block_Lava.hpp"

#include <cmath>

#include "blockdata/BlockTraits.hpp"
#include "blocks/FireRules.hpp"
#include "blocks/fluids/LiquidFlow.hpp"
#include "quorant/Random.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Lava, "blocks.Block_Lava");

namespace block_lava_detail {

// On average 70 / 25 = 2.8 seconds for a fire, and 160 / 25 = 6.4 for a bubble.
constexpr double FIRE_PERIOD = 70;     // twenty-fifths of a second between fires, on average
constexpr double BUBBLE_PERIOD = 160;  // and between bubbles
constexpr int32_t FIRE_LIFE = 15;

}  // namespace block_lava_detail

Block_Lava::Block_Lava() : Block(classInfo()) {}

void Block_Lava::init() {
  LiquidFlow::init(*this, thisTick);
  inter();
  light_.keep(*this);
}

void Block_Lava::inter() { thisTick = 1; }

bool Block_Lava::ifWater() { return LiquidFlow::step(*this, LiquidFlow::LAVA); }

void Block_Lava::frameEvent() {
  quorant::Ref<Block> self(this);
  Block::frameEvent();
  if (!world || !access) return;
  LiquidFlow::ensurePair(*this);
  if (LiquidFlow::due(thisTick) && !ifWater()) return;
  light_.keep(*this);
  // A fire goes only into air, never into the lava's own cell.
  setFires();
  bubble();
}

void Block_Lava::setFires() {
  using namespace block_lava_detail;
  if (!access->getGameRule("dofiretick")) return;
  if (!(quorant::Random::uniform() < FrameRate::oncePer(FIRE_PERIOD))) return;
  // One column either side, one row down, two rows up.
  const auto dy = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 4 - 1));
  // A draw of 0.9 gives floor(1.7) = 1, the right column; 0.2 gives floor(-0.4) = -1, the left.
  const auto dx = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 3 - 1));
  if (!fire_rules::lavaCanIgnite(*access, x + dx, y + dy)) return;
  world->setFG(x + dx, y + dy, "fire");
  world->states.set(x + dx, y + dy, quorant::Dyn(FIRE_LIFE));
}

void Block_Lava::bubble() {
  using namespace block_lava_detail;
  if (!(quorant::Random::uniform() < FrameRate::oncePer(BUBBLE_PERIOD))) return;
  if (access->particleLevel() <= 1) return;
  const std::string& above = world->getFG(x, y + 1);
  // A liquid above stops the bubble even when it can be walked through.
  if (!BlockTraits::isTrue(above, BlockProp::WALK_THROUGH_BLOCK_HIT) || BlockTraits::isTrue(above, BlockProp::LIQUID))
    return;
  // Particle y runs downward, so -y - 1 is the cell's top edge: -6 for y = 5.
  access->addParticles("lavabubble", 1, 0, x + 0.5, -y - 1, true, quorant::Dyn());
}

}  // namespace varnel
