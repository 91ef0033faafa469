// Beds and the parts of eating and visibility that run inside the player's drawing, once a
// frame: the night's sleep, the sounds and crumbs of a meal or a drink, how readily mobs notice
// the player.
#include <cmath>
#include <future>
#include <string>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "console/Console.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "render/Lighting.hpp"
#include "ui/Colors.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_sleep_detail {

constexpr int32_t SLEEP_ACHIEVEMENT = 26;
// The time of day from which one may sleep, and the early morning one wakes up in.
constexpr int32_t NIGHT_FROM = 50;
constexpr int32_t MORNING = 2;
constexpr double BED_BLAST = 5;
// The darkening reaches this opacity after four seconds.
constexpr double FULL_DARKNESS = 0.4;
constexpr double BED_LIFT = 0.6;

// The cell the spawn point names (x, -row); OUTSIDE parts when it names none.
struct BedCell {
  int32_t x;
  int32_t y;
};
BedCell bedCellOf(const quorant::Point& spawn) { return {CellCoords::floor(spawn.x), CellCoords::floor(-spawn.y)}; }

// The player stands up at the bed (or where it was).
void standUpAtSpawn(World& w) {
  if (w.player) w.player->teleportMob(w.spawnPoint, 0, 2, false, true);
}

// The [r, g, b] of a colour record.
Dyn rgbOf(const Dyn& c) { return Dyn::array({c.get("r"), c.get("g"), c.get("b")}); }

}  // namespace game_sleep_detail

void Game::useBed(int32_t x, int32_t y) {
  using namespace game_sleep_detail;
  World& w = *world;
  if (w.sceneNum != 1) {
    // This call may remove the bed whose use brought us here: nothing of it is touched after.
    explode(x, y, BED_BLAST, true);
    return;
  }
  if (w.tim < NIGHT_FROM) {
    Console::newLine("You can only sleep at night!");
    isShiftClickAndContinue = true;
    return;
  }
  const std::string& id = w.getFG(x, y);
  // The spawn point is always the bed's left cell.
  if (id == "bed1") {
    w.sleepingAnimation = 1;
    w.spawnPoint = quorant::Point(x, -y);
  } else if (id == "bed2") {
    w.sleepingAnimation = 1;
    w.spawnPoint = quorant::Point(x - 1, -y);
  }
}

void Game::runSleepSequence() {
  using namespace game_sleep_detail;
  World& w = *world;
  if (w.sleepingAnimation < 1) return;
  if (!get_pawsed()) w.sleepingAnimation += 1;
  BedCell bed = bedCellOf(w.spawnPoint);
  bool inBed = bed.x != CellCoords::OUTSIDE && bed.y != CellCoords::OUTSIDE && w.getFG(bed.x, bed.y) == "bed1";
  if (!inBed || movement.upKey) {
    // The bed has gone or the player jumps out: awake, and no new day.
    w.sleepingAnimation = 0;
    model.characterRotation = 0;
    standUpAtSpawn(w);
    if (lighting) lighting->bedFrame = 1;
    return;
  }
  const double fps = get_fps();
  if (lighting) {
    lighting->bedFrame = 2;
    lighting->bedAlpha = std::min(w.sleepingAnimation / (4 * fps), 1.0) * FULL_DARKNESS;
  }
  model.animate = 1;
  model.characterXScale = 1;
  model.characterRotation = 90;
  w.worldX = w.spawnPoint.x;
  w.worldY = w.spawnPoint.y - BED_LIFT;
  w.riding.clear();
  if (w.sleepingAnimation < static_cast<int32_t>(fps * 100 / 25)) return;
  // Four seconds: the night is over.
  w.sleepingAnimation = 0;
  model.characterRotation = 0;
  standUpAtSpawn(w);
  if (lighting) lighting->bedFrame = 1;
  w.tim = MORNING;
  w.day += 1;
  // The save works on its own snapshot: the game goes on at once.
  std::future<void> saving = w.threadedSave();
  unlockAchieve(SLEEP_ACHIEVEMENT);
}

void Game::runEatingEffects() {
  using namespace game_sleep_detail;
  if (!itemUse.eatingAnimation || get_pawsed()) return;
  ItemView held(access.heldItem());
  const std::string type = held.type();
  Dyn food = BlockData::get(type, BlockProp::FOOD);
  const bool drinking = type == "mbk" || type == "potion" || (food.isKeyed() && food.get("drink").truthy());
  const int32_t u = itemUse.itemUseAnimationTimer;
  if (u >= 1 && u % 10 == 0) {
    int32_t digit = 1 + static_cast<int32_t>(std::floor(quorant::Random::uniform() * 2));
    access.requestSound(quorant::cat(drinking ? "drink" : "eat", digit), 0, 0, 0.3);
  }
  Dyn color = BlockData::get(type, BlockProp::COLOR);
  Dyn c;
  if (color.isString()) {
    c = Colors::colors.get(color.asString());
  } else if (drinking) {
    Dyn kind = held.extra(ItemExtra::TYPE);
    Dyn potion = type == "potion" && kind.isString() ? tables.potionData.get(kind.asString()) : Dyn();
    c = potion.isKeyed() ? potion : Colors::colors.get("lightblue");
  } else {
    c = Colors::colors.get("brown");
  }
  // A third of a block to the side the figure faces, at the height of the face.
  double x = access.get_worldX() + (model.characterXScale >= 0 ? -1.0 / 3 : 1.0 / 3);
  access.addParticles("mining", 1, 5, x, access.get_worldY() - 1.5, true, Dyn::record({{"color", rgbOf(c)}}));
}

void Game::updateVisibility() {
  World& w = *world;
  double v = 1;
  if (w.effects.has("invisibility")) {
    model.characterSkinVisible = false;
    v = 0.1;
    // Worn pieces still show.
    for (int32_t i = 0; i < 4; ++i) {
      std::string piece = ArmorView(w.armors.get(i)).type();
      if (!piece.empty() && piece != "air") v += 0.2;
    }
  } else {
    model.characterSkinVisible = true;
  }
  movement.visibility = movement.sneaking ? v - 0.2 : v;
}

}  // namespace varnel
