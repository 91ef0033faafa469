/*
 * Two independent draws are made each frame, one for a spore and one for a mushroom, both scaled
 * by the frame rate so their pace in seconds stays the same.
 */
#include "blocks/terrain/Block_Mycelium.hpp"

#include "quorant/Random.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Mycelium, "blocks.Block_Mycelium");

Block_Mycelium::Block_Mycelium() : Block(classInfo()) {}

void Block_Mycelium::init() { registerFrameEvents(); }

void Block_Mycelium::frameEvent() {
  Block::frameEvent();
  if (!world || !access) return;
  const double fps = FrameRate::get();
  // One purple spore on the block's own cell, with particles at 2 or more.
  if (quorant::Random::uniform() < 1 / (fps * 50 / 25) && access->particleLevel() >= 2)
    access->addParticles("mining", 1, 0, x, -y, false, quorant::Dyn::record({{"mycelium", quorant::Dyn(true)}}));
  // At 25 frames a second this is 1 in 10000, about one try in 400 seconds; a try with the cell
  // above taken is simply lost.
  if (quorant::Random::uniform() < 1 / (fps * 10000 / 25) && world->getFGIndex(x, y + 1) == BlockIds::AIR) {
    world->setFG(x, y + 1, quorant::Random::uniform() < 0.5 ? "ms1" : "ms2");
    access->reloadBlock(x, y + 1);
  }
}

}  // namespace varnel
