// The Nether: a body of netherrack as large as the overworld's nominal size, veined with obsidian
// and bone, then hollowed by long tunnels, hung with glowstone, dotted with lava, given an
// arrival room with a small portal, and closed by bedrock on all four sides.
#include <array>
#include <cmath>

#include "world/BlockIds.hpp"
#include "world/World.hpp"
#include "worldgen/WorldGenerator.hpp"
#include "worldgen/WorldRandom.hpp"

namespace varnel {

void WorldGenerator::netherColumnStep() {
  World& w = world();
  if (currentY < 0) {
    // The column under the cursor exists already (the set-up made it, or the last column start);
    // this makes sure of it, and its cells need no such step each.
    if (currentX >= 0) w.scene.columnForWriting(currentX);
    // The pass ends with this column start, which still runs whole.
    if (currentX > w.worldWidth) finishedNether = true;
    startNextColumn(w.worldHeight);
  } else {
    const int32_t x = currentX - 1;
    const int32_t y = currentY - 1;
    // Obsidian, else bone, each at 11 in 1000.
    static const std::array<WorldRandom::Chance, 2> veins{WorldRandom::Chance(0, 999, 10),
                                                          WorldRandom::Chance(0, 999, 10)};
    int vein = -1;
    {
      WorldRandom::Run draws(seed);
      vein = draws.firstAtMost(veins.data(), 2);
    }
    if (vein == 0) {
      const int32_t length = randomNumber(0, 2) + 2;
      makeMine(x, y, 3, length, "ob");
    } else if (vein == 1) {
      const int32_t length = randomNumber(0, 3) + 2;
      makeMine(x, y, 3, length, "boneb");
    } else {
      static const BlockIds::Index netherrack = BlockIds::intern("n").value_or(BlockIds::AIR);
      rTA(x, y, netherrack);
    }
  }
  currentY -= 1;
}

void WorldGenerator::finishNether() {
  World& w = world();
  const int32_t width = w.worldWidth;
  const int32_t height = w.worldHeight;

  const int32_t tunnels = randomNumber(0, 30) + 121;
  for (int32_t i = 0; i < tunnels; ++i) {
    const int32_t x = randomNumber(0, width - 1);
    const int32_t y = randomNumber(0, height - 10) + 10;
    const int32_t s = randomNumber(0, 3);
    makeMine(x, y, s + 5, 30, "air", true);
  }
  // Glowstone hangs from a ceiling: the first netherrack cell above air within 21 rows down.
  for (int32_t attempt = 0; attempt < 501; ++attempt) {
    const int32_t y0 = randomNumber(0, height);
    const int32_t x = randomNumber(0, width);
    for (int32_t d = 0; d >= -20; --d) {
      if (w.getFG(x, y0 + d + 1) == "n" && w.getFG(x, y0 + d) == "air") {
        makeMine(x, y0 + d, 3, 3, "glow");
        break;
      }
    }
  }
  const int32_t pockets = randomNumber(0, 20) + 81;
  for (int32_t i = 0; i < pockets; ++i) {
    const int32_t x = randomNumber(0, width - 1);
    const int32_t y = randomNumber(0, height);
    makeMine(x, y, 4, 10, "la", true);
  }
  const auto middle = static_cast<int32_t>(std::floor(width * 0.5));
  for (int32_t i = 0; i < 3; ++i) makeMine(middle, 30, 5, 5, "air", true);

  const double h = width * 0.5;
  for (double px : {h, h - 1, h - 2, h + 1}) w.setFG(px, 29, "portalstone");
  w.setFG(h - 2, 30, "portalstone");
  w.setFG(h + 1, 30, "portalstone");
  w.setFG(h, 30, "portal");
  w.setFG(h - 1, 30, "portal");
  for (double px : {h, h - 1, h + 1, h - 2}) w.setFG(px, 31, "air");

  for (int32_t i = 0; i <= height - 1; ++i) w.setFG(0, i, "br");
  for (int32_t i = 0; i <= width - 2; ++i) w.setFG(i, 0, "br");
  for (int32_t i = 0; i <= width - 2; ++i) w.setFG(i, height - 1, "br");
  for (int32_t i = 0; i <= height - 1; ++i) w.setFG(width - 2, i, "br");

  generatingWorld = 0;
  generateNether = false;
  making = true;
}

}  // namespace varnel
