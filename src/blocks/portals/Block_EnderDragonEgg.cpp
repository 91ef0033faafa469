/*
 * Moves the egg when it is used: up to 50 random offsets are tried, and the first empty cell
 * inside the grid takes it. If none fits, the egg stays where it is.
 */
#include "blocks/portals/Block_EnderDragonEgg.hpp"

#include "quorant/Random.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_EnderDragonEgg, "blocks.Block_EnderDragonEgg");

Block_EnderDragonEgg::Block_EnderDragonEgg() : Block_Sand(classInfo()) {}

void Block_EnderDragonEgg::useEvent() {
  if (!world || !access) return;
  World& w = *world;
  for (int32_t tries = 0; tries < 50; ++tries) {
    const double r1 = quorant::Random::uniform();
    const double r2 = quorant::Random::uniform();
    // The cast cuts toward zero: 0.48 gives -0.4 and 0.52 gives 0.4, both 0, so 0 comes up twice
    // as often as 1 or -1.
    const auto ox = static_cast<int32_t>(r1 * 20 - 10);
    const auto oy = static_cast<int32_t>(r2 * 10 - 5);
    if (ox == 0 && oy == 0) continue;
    const int32_t tx = x + ox;
    const int32_t ty = y + oy;
    // Outside the grid reads as air too, but the egg would be lost there.
    if (!CellCoords::inGrid(tx, ty) || w.getFGIndex(tx, ty) != BlockIds::AIR) continue;
    quorant::Ref<Block> self(this);
    w.setFG(tx, ty, "degg");
    if (quorant::Ref<Block> above = w.getBlock(x, y + 1)) above->inter();
    access->requestRemove(x, y, true, false, true);
    return;
  }
}

}  // namespace varnel
