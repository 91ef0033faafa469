#include "blocks/SignalRules.hpp"

#include "blocks/Block.hpp"
#include "world/World.hpp"

namespace varnel::signal_rules {

void abortRedstoneTorchesAround(World& world, int32_t x, int32_t y) {
  // Only redstone torches answer: they withdraw the signals they wrote.
  const int32_t around[4][2] = {{x, y + 1}, {x, y - 1}, {x + 1, y}, {x - 1, y}};
  for (const auto& cell : around)
    if (Block* block = world.getBlock(cell[0], cell[1])) {
      quorant::Ref<Block> held(block);
      held->abortSignalz();
    }
}

}  // namespace varnel::signal_rules
