// The flying kinds' own gravity, which the mob tick calls in place of its gravity and ground
// friction (the definitions' `specialGravityFunction`): the ghast keeps its height over the
// ground, the nethereye bobs just above it, and the bat flutters, flees the player and hangs from
// ceilings. The rest of their movement is the tick's: the flight limit, the walking keys and the
// move by the speeds.
#pragma once

#include <cstdint>
#include <string>

namespace varnel {

class GameShared;
class World;
struct MobDefinition;

class FlyingGravity {
 public:
  // Each works on the record of the mob `id`; nothing for a mob that is gone.
  static void ghast(GameShared& game, const std::string& id);
  static void nethereye(GameShared& game, const std::string& id);
  static void bat(GameShared& game, const std::string& id);

  // Fill each kind's gravity slot with its rule, run on the world's screen (nothing while the
  // world has none).
  static void installGhast(World& world, MobDefinition& ghast);
  static void installNethereye(World& world, MobDefinition& nethereye);
  static void installBat(World& world, MobDefinition& bat);

  // The open cells in a straight run from (column, row), `step` rows at a time (-1 down, +1
  // up), at most `limit`, stopping at the first that is not open: a cell a mob flies through
  // that holds no liquid.
  static int32_t openRun(const World& world, int32_t column, int32_t row, int32_t step, int32_t limit);
};

}  // namespace varnel
