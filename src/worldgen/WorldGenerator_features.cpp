// The overworld's last pass: spawner rooms, mines, caverns and the caves of the large height
// steps are carved into the finished terrain; bedrock closes the floor and the side walls; one
// "j" block is hidden in the stone; and the bonus chest goes next to the spawn column.
#include <cmath>

#include "blockdata/BlockTraits.hpp"
#include "screens/Menu_Pause.hpp"
#include "world/World.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace varnel {

namespace worldgen_features_detail {

// The "j" search stops after this many tries. A generated world always has stone in rows 1 to
// 39, where it ends within a few dozen tries; a hand-made world without any must not hang.
constexpr int32_t J_SEARCH_TRIES = 1000000;
// The bedrock side walls reach far above any terrain, past the stronghold.
constexpr int32_t BEDROCK_WALL_TOP = 300;

bool walkThrough(const World& w, int32_t x, int32_t y) {
  return BlockTraits::isTrue(w.getFG(x, y), BlockProp::WALK_THROUGH_BLOCK_HIT);
}

}  // namespace worldgen_features_detail

void WorldGenerator::addOverworldFeatures() {
  using namespace worldgen_features_detail;
  World& w = world();
  const int32_t width = w.worldWidth;

  setGenerationStatus("Adding spawners...");
  for (int32_t i = 0; i < 21; ++i) {
    const int32_t x = randomNumber(0, width - 1);
    const int32_t y = randomNumber(0, 79);
    makeMobSpawner(x, y);
  }
  setGenerationStatus("Adding mines...");
  for (int32_t i = 0; i < 81; ++i) {
    const int32_t x = randomNumber(0, width - 1);
    const int32_t y = randomNumber(0, 90);
    const int32_t s = randomNumber(0, 3);
    makeMine(x, y, s + 3, 55);
  }
  setGenerationStatus("Adding caverns...");
  const int32_t caverns = randomNumber(70, 80) + 1;
  for (int32_t i = 0; i < caverns; ++i) {
    const int32_t x = randomNumber(0, width - 1);
    const int32_t y = randomNumber(0, 70);
    const int32_t liquid = randomNumber(0, static_cast<double>(liquids.size()) - 1);
    makeCavern(x, y, liquids.at(static_cast<size_t>(liquid)));
  }
  setGenerationStatus("Adding caves...");
  for (size_t i = 0; i < caves.size(); ++i) {
    const quorant::Dyn point = caves.get(static_cast<int32_t>(i));
    makeMine(static_cast<int32_t>(std::floor(point.get(0).asFloat())),
             static_cast<int32_t>(std::floor(point.get(1).asFloat() + 4)), 4, 7, "air");
  }
  setGenerationStatus("Adding bedrock...");
  for (int32_t i = 0; i <= BEDROCK_WALL_TOP; ++i) {
    w.setFG(width - 1, i, "br");
    w.setFG(0, i, "br");
  }
  for (int32_t i = 0; i <= width - 2; ++i) w.setFG(i, 0, "br");

  // The search draws the same whatever the settings, so the rest of the world does not depend
  // on them; only the one cell differs.
  for (int32_t tries = 0; tries < J_SEARCH_TRIES; ++tries) {
    const int32_t x = randomNumber(1, width - 1);
    const int32_t y = randomNumber(1, 39);
    if (w.getFG(x, y) != "r") continue;
    if (w.cheats.has_value() && !*w.cheats && w.gamemode != 1) w.setFG(x, y, "j");
    break;
  }

  if (bonusChest) {
    setGenerationStatus("Adding bonus chest...");
    const auto x = static_cast<int32_t>(std::floor(width * 0.5 + 0.5));
    const int32_t s = surfaceRow(x);
    auto fits = [&](int32_t px, int32_t py) { return walkThrough(w, px, py) && !walkThrough(w, px, py - 1); };
    bool placed = false;
    for (int32_t i = 1; i <= 9 && !placed; ++i) {
      for (int32_t k = 0; k <= 8 && !placed; ++k) {
        const int32_t up = s + 1 + k;
        const int32_t down = s - 1 - k;
        struct Cell {
          int32_t x;
          int32_t y;
        };
        const Cell places[] = {{x + i, up}, {x - i, up}, {x + i, down}, {x - i, down}};
        for (const Cell& p : places) {
          if (!fits(p.x, p.y)) continue;
          w.setFG(p.x, p.y, "chest");
          prizeChest(p.x, p.y, "bonus");
          placed = true;
          break;
        }
      }
    }
  }
  generatingWorld = 0;
  making = true;
}

}  // namespace varnel
