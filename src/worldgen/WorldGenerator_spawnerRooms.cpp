// The underground spawner room: a closed cobblestone box with a moss stone floor, a monster
// spawner in the middle and one or two loot chests beside it.
#include "world/World.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace varnel {

void WorldGenerator::makeMobSpawner(int32_t x, int32_t y) {
  World& w = world();
  const int32_t wide = randomNumber(0, 1);
  const int32_t centre = x - 6;
  const int32_t left = centre - 4 - wide;
  const int32_t right = centre + 4 + wide;
  // Everything inside the box is overwritten, water and other structures included.
  for (int32_t column = left; column <= right; ++column) {
    w.setFG(column, y, "ms");
    for (int32_t row = y + 1; row <= y + 4; ++row) w.setFG(column, row, "air");
    w.setFG(column, y + 5, "cs");
    if (column == left || column == right)
      for (int32_t row = y + 1; row <= y + 4; ++row) w.setFG(column, row, "cs");
  }
  // The chests stand on the floor one column inside the walls.
  const int32_t leftChest = centre - wide - 3;
  const int32_t rightChest = centre + wide + 3;
  auto chestAt = [&](int32_t column) {
    w.setFG(column, y + 1, "chest");
    prizeChest(column, y + 1);
  };
  if (randomNumber(1, 4) == 1) {
    chestAt(leftChest);
    chestAt(rightChest);
  } else {
    chestAt(randomNumber(0, 1) == 1 ? leftChest : rightChest);
  }
  w.setFG(centre, y + 1, "mobSpawner");
}

}  // namespace varnel
