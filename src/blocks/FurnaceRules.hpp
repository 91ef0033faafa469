// Furnaces: the upkeep step's pass over the world's furnaces, one furnace's step (lighting fuel,
// smelting, what is left in the slots) and the furnace minecart's fuel from the held item.
#pragma once

#include <cstdint>

#include "quorant/Dyn.hpp"

namespace varnel {

class World;
class WorldAccess;

namespace furnace_rules {

// One step of every furnace in the world's `toSmelt`, walking a snapshot of the cells and
// skipping entries gone (a furnace smelting TNT explodes and can take other furnaces with it).
void runFurnaces(World& world, WorldAccess& access);
// One furnace step on a furnace record at its cell.
void smeltStep(WorldAccess& access, const quorant::Dyn& furnace, int32_t x, int32_t y);
// Feeding a furnace minecart from the held item; false when the held kind is no fuel.
bool fuelCart(WorldAccess& access, const quorant::Dyn& cart);

}  // namespace furnace_rules
}  // namespace varnel
