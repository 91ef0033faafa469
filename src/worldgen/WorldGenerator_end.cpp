// The End: a band of end stone a third of the world wide, hollowed by ender mines, with sixteen
// obsidian pillars that carry end crystals, an arrival platform, a small floating structure with
// a sign, and the dragon.
#include <algorithm>
#include <cmath>

#include "entities/EnderCrystalRecord.hpp"
#include "entities/Entity_Mob.hpp"
#include "world/CellMap.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace varnel {

namespace worldgen_end_detail {

// The End's columns stay between these heights.
constexpr int32_t LOWEST = 58;
constexpr int32_t HIGHEST = 68;
// What the sign on the floating structure says: an empty first line, then the words.
constexpr const char* SIGN_TEXT = "\nYou found the edge of the End!";

}  // namespace worldgen_end_detail

bool WorldGenerator::endColumnStep() {
  using namespace worldgen_end_detail;
  World& w = world();
  bool ended = false;
  if (currentX >= 0) w.scene.columnForWriting(currentX);
  if (currentY < 1) {
    // The pass ends with this column start, which still runs whole.
    ended = currentX > w.worldWidth / 3.0;
    if (randomNumber(0, 7) == 0) {
      const int32_t d = randomNumber(0, 1);
      atHeight = std::clamp(atHeight + 2 * d - 1, LOWEST, HIGHEST);
    }
    startNextColumn(atHeight);
  } else {
    const int32_t x = currentX - 1;
    const int32_t y = currentY - 1;
    rTA(x, y, "es");
    if (randomNumber(0, 599) <= 5 && currentY < 40) {
      const int32_t length = randomNumber(0, 3) + 2;
      makeMine(x, y, 3, length, "egem");
    }
  }
  currentY -= 1;
  return ended;
}

void WorldGenerator::finishEnd() {
  using namespace worldgen_end_detail;
  World& w = world();
  const double third = w.worldWidth / 3.0;

  makeEnderMine(1, 75);
  makeEnderMine(static_cast<int32_t>(std::floor(third + 0.5)), 75);
  for (int32_t a = 45; third - 45 >= a; a += randomNumber(1, 4)) makeEnderMine(a, randomNumber(4, 45));

  for (int32_t k = 15; k >= 0; --k) {
    const auto x = static_cast<int32_t>(std::floor(40 + (k / 15.0) * (third - 80) + randomNumber(-3, 3) + 0.5));
    const auto length = static_cast<int32_t>(w.scene.column(x).size());
    if (length <= 10) continue;
    const int32_t top = length - 5;
    const int32_t half = randomNumber(1, 2);
    const int32_t h = randomNumber(8, 25);
    for (int32_t i = 0; i <= h; ++i) {
      for (int32_t j = -half; j <= 0; ++j) {
        const char* id = i == h ? "ob" : i < 8 ? "bdob" : randomNumber(1, 3) == 1 ? "bdob" : "ob";
        rTA(x + j, top + i, id);
        rTA(x - j, top + i, id);
      }
    }
    const int32_t crystalY = top + h + 1;
    w.enderCrystals.set(CellMap::positionKey(x, crystalY), EnderCrystalRecord::make(x, crystalY));
  }

  const auto c = static_cast<int32_t>(std::floor(w.worldWidth / 6.0 + 0.5));
  for (int32_t x = c - 3; x <= c + 3; ++x) {
    for (int32_t y = 51; y <= 54; ++y) {
      if (y == 51) w.setFG(x, 50, "ob");
      w.setFG(x, y, "air");
    }
  }
  w.setFG(c - 2, 51, "th");
  w.setFG(c + 2, 51, "th");

  const auto sx = static_cast<int32_t>(std::floor(third + 0.5));
  for (int32_t x = sx; x <= sx + 25; ++x) w.scene.columnForWriting(x);
  const int32_t before[][2] = {{20, 61}, {21, 61}, {21, 60}, {22, 61}, {22, 60}, {22, 59}};
  for (const auto& p : before) w.setFG(sx + p[0], p[1], "es");
  w.setFG(sx + 22, 62, "sign");
  w.signs.set(sx + 22, 62, quorant::Dyn(SIGN_TEXT));
  const int32_t after[][2] = {{23, 61}, {23, 60}, {24, 61}};
  for (const auto& p : after) w.setFG(sx + p[0], p[1], "es");

  const std::string id = Entity_Mob::nextMobID(game_);
  quorant::Dyn dragon = Entity_Mob::prepareMobData(game_, "enderdragon", id, 50, 80, 333);
  MobRecord(dragon).set(MobRecord::OFFICIAL, quorant::Dyn(true));
  w.mobs.set(id, dragon);

  generatingWorld = 0;
  generateEnder = false;
  generateNether = false;
  making = true;
}

}  // namespace varnel
