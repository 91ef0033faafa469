// What grows on the overworld's ground: bamboo and pumpkin patches over several columns, cacti
// and dead bushes in the desert, trees in forests, mushrooms small and giant, and sugarcane,
// flowers, grass and shrubs on open ground. One set of rules per column, tried in order.
#include <algorithm>

#include "world/World.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace varnel {

namespace worldgen_plants_detail {

// Patches of bamboo and pumpkins do not go on in these biomes.
bool patchesStop(const std::optional<std::string>& biome) {
  if (!biome) return false;
  const std::string& b = *biome;
  return b == "desert" || b == "water" || b == "mountain" || b == "mushroom";
}

bool is(const std::optional<std::string>& biome, std::string_view name) { return biome && *biome == name; }

}  // namespace worldgen_plants_detail

void WorldGenerator::growPlants(int32_t x, int32_t y) {
  using namespace worldgen_plants_detail;
  World& w = world();
  // Bamboo and cacti are marked so that they run their first-time behaviour once the world plays.
  auto marked = [&](int32_t cx, int32_t cy, const char* id) {
    rTA(cx, cy, id);
    w.firstTimes.set(cx, cy, quorant::Dyn(true));
  };

  if (randomNumber(0, 100) == 1 || (startBamboo && !patchesStop(biome))) {
    if (!startBamboo) {
      startBamboo = true;
      numBamboo = randomNumber(3, 7);
    }
    numBamboo -= 1;
    for (int32_t i = 0; i < 7; ++i) marked(x, y + i, "bb");
    for (int32_t i = 7; i < 11 && randomNumber(0, 2) != 0; ++i) marked(x, y + i, "bb");
    if (numBamboo < 1) startBamboo = false;
    return;
  }
  if ((randomNumber(0, 400) == 1 || (startPumpkinPatch && randomNumber(0, 2) == 1)) && !patchesStop(biome)) {
    if (!startPumpkinPatch) {
      startPumpkinPatch = true;
      numPumpkins = randomNumber(3, 7);
    }
    numPumpkins -= 1;
    rTA(x, y, "pk");
    if (numPumpkins <= 0) startPumpkinPatch = false;
    return;
  }
  if (is(biome, "desert")) {
    startPumpkinPatch = false;
    if (randomNumber(0, 6) == 1) {
      marked(x, y, "ct");
      marked(x, y + 1, "ct");
      if (randomNumber(0, 2) != 0) marked(x, y + 2, "ct");
    } else if (randomNumber(0, 2) == 0) {
      if (randomNumber(1, 3) == 1) rTA(x, y, "shrub");
      else if (randomNumber(1, 3) == 1) rTA(x, y, "ds");
    }
    return;
  }
  if (is(biome, "forest")) {
    // No tree beside another one's trunk, so two trees never grow side by side on level ground.
    if (randomNumber(0, 3) == 0 && w.getFG(x, y + 2) != "wd1" && w.getFG(x - 1, y + 2) != "wd1") {
      makeTree(x + 1, y, true);
      return;
    }
  } else if (is(biome, "mushroom")) {
    if (randomNumber(0, 1) != 0) {
      rTA(x, y, randomNumber(1, 2) == 1 ? "ms1" : "ms2");
    } else if (randomNumber(0, 3) == 0) {
      bool clear = true;
      for (int32_t dx = 0; dx <= 3 && clear; ++dx) clear = !w.getFG(x - dx, y + 2).starts_with("ms");
      if (clear) makeGiantMushroom(x + 1, y, randomNumber(1, 2), true);
    }
    return;
  }
  if (!is(biome, "plain") && !is(biome, "forest")) return;
  if (randomNumber(0, 100) == 1) {
    for (int32_t i = 0; i < 3; ++i) rTA(x, y + i, "sc");
  } else if (randomNumber(0, 5) == 1) {
    if (randomNumber(1, 4) != 1) rTA(x, y, randomNumber(1, 2) == 1 ? "fw1" : "fw2");
    else if (randomNumber(1, 2) == 1) rTA(x, y, randomNumber(1, 2) == 1 ? "ms1" : "ms2");
  } else if (randomNumber(0, 5) != 0) {
    if (randomNumber(1, 2) == 1) rTA(x, y, "lgr");
  } else if (randomNumber(0, 3) != 0 && randomNumber(1, 2) == 1) {
    rTA(x, y, "shrub");
  }
}

}  // namespace varnel
