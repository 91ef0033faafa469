// Natural mob spawning: at each regeneration step, for the open scene, every mob kind of a fixed
// table gets one try: below its population cap and with its chance, it asks for a free spot in
// the ring 15 to 60 blocks around the player and appears there.
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "app/WorldStep.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "quorant/Random.hpp"
#include "world/World.hpp"

namespace varnel {

namespace game_spawning_detail {

constexpr double RING_INNER = 15;
constexpr double RING_OUTER = 60;
constexpr int32_t LAST_DAY_TIME = 53;  // tim 0 to 53 is day, 54 to 99 night

// ONE_IN takes the draw whose whole part is 1, so value must be at least 2: for 3, draws from 1/3
// up to 2/3 succeed. BELOW compares the draw with a plain probability, and BELOW_SCALED first
// multiplies that probability by the difficulty factor.
enum class Chance { ONE_IN, BELOW, BELOW_SCALED };

struct SpawnRow {
  std::string_view kind;
  // A pointer to the population field of World, so one loop can serve every table. Tables that
  // name the same field share one population: endermanNum is read for the End, the Nether and the
  // overworld, each against its own cap.
  int32_t World::*counter;
  int32_t dayCap;
  int32_t nightCap;
  Chance chance;
  double value;  // N of "1 in N", or the probability
  std::string_view light;
  int32_t size;
  bool soil;
  // With 40, a spot in row 39 is accepted and one in row 40 is refused.
  int32_t belowRow;  // the spot's row must be below this; 0: no condition
};

constexpr SpawnRow END_ROWS[] = {
    {"enderman", &World::endermanNum, 20, 20, Chance::ONE_IN, 3, "none", 4, false, 0},
};

constexpr SpawnRow NETHER_ROWS[] = {
    {"nethereye", &World::nethereyeNum, 5, 5, Chance::ONE_IN, 9, "both", 2, false, 0},
    {"ghast", &World::ghastNum, 5, 5, Chance::ONE_IN, 10, "both", 5, false, 0},
    {"blaze", &World::blazeNum, 5, 5, Chance::ONE_IN, 8, "both", 2, false, 0},
    {"magmacube", &World::magmacubeNum, 4, 4, Chance::ONE_IN, 8, "both", 5, false, 0},
    {"zombiepigman", &World::zombiepigmanNum, 9, 9, Chance::ONE_IN, 12, "both", 2, false, 0},
    {"enderman", &World::endermanNum, 5, 5, Chance::ONE_IN, 13, "both", 4, false, 0},
};

constexpr SpawnRow HOSTILE_ROWS[] = {
    {"spider", &World::spiderNum, 5, 10, Chance::BELOW_SCALED, 0.025, "dark", 3, false, 0},
    {"zombie", &World::zombieNum, 7, 12, Chance::BELOW_SCALED, 0.05, "dark", 2, false, 0},
    {"enderman", &World::endermanNum, 5, 20, Chance::BELOW_SCALED, 0.02, "dark", 4, false, 0},
    {"slime", &World::slimeNum, 4, 7, Chance::BELOW_SCALED, 1.0 / 60, "both", 5, false, 40},
    {"skeleton", &World::skeletonNum, 5, 10, Chance::BELOW_SCALED, 1.0 / 30, "dark", 2, false, 0},
    {"creeper", &World::creeperNum, 4, 9, Chance::BELOW_SCALED, 1.0 / 30, "dark", 2, false, 0},
    {"nethereye", &World::nethereyeNum, 5, 5, Chance::BELOW_SCALED, 0.02, "dark", 2, false, 0},
};

// "cow" stands for the cow family, whose kind is chosen by the ground.
constexpr SpawnRow PASSIVE_ROWS[] = {
    {"squid", &World::squidNum, 7, 7, Chance::BELOW, 1.0 / 120, "none", 6, true, 0},
    {"pig", &World::pigNum, 10, 10, Chance::BELOW, 0.01, "none", 3, true, 0},
    {"cow", &World::cowNum, 10, 10, Chance::BELOW, 0.01, "light", 3, false, 0},
    {"sheep", &World::sheepNum, 10, 10, Chance::BELOW, 0.01, "light", 3, true, 0},
    {"chicken", &World::chickenNum, 10, 10, Chance::BELOW, 0.01, "light", 2, true, 0},
    {"rabbit", &World::rabbitNum, 10, 10, Chance::BELOW, 1.0 / 150, "light", 2, true, 0},
    {"wolf", &World::wolfNum, 10, 10, Chance::BELOW, 1.0 / 150, "light", 3, true, 0},
    {"bat", &World::batNum, 10, 10, Chance::BELOW, 0.02, "dark", 1, false, 60},
};

bool chanceSucceeds(const SpawnRow& row, double difficultyFactor) {
  double r = quorant::Random::uniform();
  switch (row.chance) {
    case Chance::ONE_IN:
      return static_cast<int32_t>(r * row.value) == 1;
    case Chance::BELOW:
      return r < row.value;
    case Chance::BELOW_SCALED:
      return r < row.value * difficultyFactor;
  }
  return false;
}

}  // namespace game_spawning_detail

void WorldStep::spawnMobsNaturally() {
  using namespace game_spawning_detail;
  World& w = *game_.world;
  bool night = w.tim > LAST_DAY_TIME;
  // Dividing by 3.0 keeps the fraction. A difficulty number of 1 gives about 1.33, which lifts the
  // zombie's 0.05 to about 0.067. Only BELOW_SCALED rows feel it.
  double factor = game_.getDifficultyNumber() / 3.0 + 1;
  bool hostile = w.difficulty != "peaceful";

  auto spawnKind = [&](std::string_view kind, int32_t column, int32_t row) {
    // Adding 0.5 puts the mob in the middle of its column, and the row changes sign for the
    // entity's y: column 7, row 12 becomes (7.5, -12).
    Entity_Mob::spawnMob(game_, kind, column + 0.5, -row);
  };
  auto tryRows = [&](std::span<const SpawnRow> rows) {
    for (const SpawnRow& row : rows) {
      int32_t cap = night ? row.nightCap : row.dayCap;
      // The cap comes first, so a full kind neither draws a random number nor searches for a spot.
      // The regeneration step comes every 63/25 = 2.52 seconds, so a chance of 0.01 succeeds about
      // once in 252 seconds.
      if (w.*row.counter >= cap || !chanceSucceeds(row, factor)) continue;
      quorant::Dyn spot =
          Entity_Mob::findSpawnArea(game_, row.light, row.size, row.soil, w.worldX, w.worldY, RING_INNER, RING_OUTER);
      // Anything but an array starting with two numbers means no spot, and the kind waits for a
      // later step.
      if (!spot.isArray() || !spot.get(0).isNumber() || !spot.get(1).isNumber()) continue;
      int32_t column = spot.get(0).asInt();
      int32_t spotRow = spot.get(1).asInt();
      // Tested after the search, so a spot that is too high uses up this step's try; no second
      // spot is asked for.
      if (row.belowRow != 0 && spotRow >= row.belowRow) continue;
      if (row.kind != "cow") {
        spawnKind(row.kind, column, spotRow);
        continue;
      }
      const std::string& ground = w.getFG(column, spotRow - 1);
      if (ground == "myc") {
        spawnKind("mooshroom", column, spotRow);
      } else if (game_.getBiome(column) == std::optional<std::string>("desert")) {
        if (quorant::Random::uniform() < 1.0 / 3 && (ground == "dt" || ground == "cdt" || ground == "sd"))
          spawnKind("cowctus", column, spotRow);
      } else if (ground == "dt" || ground == "cdt") {
        spawnKind("cow", column, spotRow);
      }
    }
  };

  if (w.sceneNum == 3 && hostile) tryRows(END_ROWS);
  if (w.sceneNum == 2 && hostile) tryRows(NETHER_ROWS);
  if (w.sceneNum == 1) {
    if (hostile) tryRows(HOSTILE_ROWS);
    quorant::Dyn passive = game_.getGameRule("passivemobs");
    // Only a Bool true lets passive mobs spawn; a rule that is missing or holds a number keeps
    // them out. Peaceful difficulty does not matter here.
    if (passive.isBool() && passive.asBool()) tryRows(PASSIVE_ROWS);
  }
}

}  // namespace varnel
