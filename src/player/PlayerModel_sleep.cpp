// The night's sleep in a bed, run inside the player's drawing once a frame: the player lies
// there while the screen darkens; after four seconds the night is over, the world saved and the
// player standing at the bed. And how readily mobs notice the player.
#include <algorithm>

#include "contract/GameShared.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "player/PlayerModel.hpp"
#include "player/PlayerMovement.hpp"
#include "render/Lighting.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

namespace player_sleep_detail {

constexpr int32_t SLEEP_ACHIEVEMENT = 26;
// The early morning one wakes up in.
constexpr int32_t MORNING = 2;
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

}  // namespace player_sleep_detail

void PlayerModel::runSleepSequence() {
  using namespace player_sleep_detail;
  World& w = *game_.world;
  if (w.sleepingAnimation < 1) return;
  if (!game_.get_pawsed()) w.sleepingAnimation += 1;
  BedCell bed = bedCellOf(w.spawnPoint);
  bool inBed = bed.x != CellCoords::OUTSIDE && bed.y != CellCoords::OUTSIDE && w.getFG(bed.x, bed.y) == "bed1";
  if (!inBed || game_.movement.upKey) {
    // The bed has gone or the player jumps out: awake, and no new day.
    w.sleepingAnimation = 0;
    characterRotation = 0;
    standUpAtSpawn(w);
    if (game_.lighting) game_.lighting->bedFrame = 1;
    return;
  }
  const double fps = FrameRate::get();
  if (game_.lighting) {
    game_.lighting->bedFrame = 2;
    game_.lighting->bedAlpha = std::min(w.sleepingAnimation / (4 * fps), 1.0) * FULL_DARKNESS;
  }
  animate = 1;
  characterXScale = 1;
  characterRotation = 90;
  w.worldX = w.spawnPoint.x;
  w.worldY = w.spawnPoint.y - BED_LIFT;
  w.riding.clear();
  if (w.sleepingAnimation < static_cast<int32_t>(fps * 100 / 25)) return;
  // Four seconds: the night is over.
  w.sleepingAnimation = 0;
  characterRotation = 0;
  standUpAtSpawn(w);
  if (game_.lighting) game_.lighting->bedFrame = 1;
  w.tim = MORNING;
  w.day += 1;
  // The save works on its own snapshot: the game goes on at once.
  w.threadedSave();
  game_.unlockAchieve(SLEEP_ACHIEVEMENT);
}

void PlayerModel::updateVisibility() {
  World& w = *game_.world;
  double v = 1;
  if (w.effects.has("invisibility")) {
    characterSkinVisible = false;
    v = 0.1;
    // Worn pieces still show.
    for (int32_t i = 0; i < 4; ++i) {
      std::string piece = ArmorView(w.armors.get(i)).type();
      if (!piece.empty() && piece != "air") v += 0.2;
    }
  } else {
    characterSkinVisible = true;
  }
  game_.movement.visibility = game_.movement.sneaking ? v - 0.2 : v;
}

}  // namespace varnel
