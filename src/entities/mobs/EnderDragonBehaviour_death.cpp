// The dragon's death: the kill, and the official dragon's twelve seconds of dying that end with
// the exit portal and the reward chest.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/EnderDragonBehaviour.hpp"
#include "entities/mobs/Entity_Mob_EnderDragon.hpp"
#include "items/ItemView.hpp"
#include "particles/ParticleOptionsView.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "render/Sky.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;
using R = MobRecord;

namespace ender_dragon_death_detail {

constexpr int32_t OTHER_DRAGON_SCALES = 15;
constexpr double OTHER_DRAGON_SPREAD = 600;  // blocks to the right the scales land over
constexpr double SEQUENCE_SPREAD = 20;
constexpr int32_t ORB = 20;
constexpr double PORTAL_OFFSET = 10;  // columns from the player to the portal's first
constexpr int32_t PORTAL_WIDTH = 7;
constexpr int32_t PORTAL_AIR = 3;  // cells kept clear above the frame
constexpr int32_t PORTAL_STATE = 2;
constexpr double SMOKE_LEFT = 3.3333333333333335;
// The reward chest's slots: diamonds either side of the egg in its middle row.
constexpr int32_t CHEST_DIAMONDS_LEFT = 11;
constexpr int32_t CHEST_EGG = 13;
constexpr int32_t CHEST_DIAMONDS_RIGHT = 15;

double r() { return quorant::Random::uniform(); }
int32_t whole(double v) { return quorant::Mathz::truncateToInt(v); }
bool chance(double twentyFifths) { return r() < 1 / EnderDragonBehaviour::period(twentyFifths); }

// A dragon scale near the dragon, up to `spread` blocks to its right, and an orb of 20.
void dropScale(GameShared& game, double x, double y, double spread) {
  const double sx = x + spread * r();
  const double sy = whole(y) - 1 + 2 * r();
  game.addDrop("dscl", sx, sy, 1);
  game.dropXP(x, y, ORB, 0, true, true);
}

// A column of the scene, as the portal's scan sees it: one that holds cells.
bool columnExists(const World& w, int64_t column) {
  return column >= 0 && column < static_cast<int64_t>(w.scene.width()) &&
         !w.scene.column(static_cast<int32_t>(column)).empty();
}

// The column the exit portal starts at: the first enderstone-topped one of the 31 from `start`
// on in the direction; when none is, the last of them (the last that exists, where the scan
// ends past the grid). None when not one of them exists.
std::optional<int32_t> portalColumn(const World& w, int32_t start, int32_t d) {
  std::optional<int32_t> last;
  for (int32_t k = 0; k < EnderDragonBehaviour::PORTAL_SCAN; ++k) {
    const int64_t column = static_cast<int64_t>(start) + static_cast<int64_t>(k) * d;
    if (!columnExists(w, column)) continue;
    const auto c = static_cast<int32_t>(column);
    last = c;
    const auto top = static_cast<int32_t>(w.scene.column(c).size()) - 1;
    if (w.getFG(c, top) == "es") return c;
  }
  return last;
}

// The exit portal on the ground near the player, and the reward chest at its end.
void buildExit(World& w) {
  const bool rightward = w.worldX <= w.worldWidth / 6.0;
  const int32_t d = rightward ? 1 : -1;
  const int32_t start = CellCoords::floor(w.worldX + d * PORTAL_OFFSET + 0.5);
  if (start == CellCoords::OUTSIDE) return;
  const std::optional<int32_t> c = portalColumn(w, start, d);
  if (!c) return;
  const auto row = static_cast<int32_t>(w.scene.column(*c).size());
  for (int32_t k = 0; k < PORTAL_WIDTH; ++k) {
    const int32_t column = *c + k * d;
    // Past the grid's left edge nothing can be built.
    if (column < 0) continue;
    w.states.set(column, row, Dyn(PORTAL_STATE));
    w.setFG(column, row, "pf");
    for (int32_t a = 1; a <= PORTAL_AIR; ++a) w.setFG(column, row + a, "air");
  }
  const int32_t chestColumn = *c + PORTAL_WIDTH * d;
  if (chestColumn < 0) return;
  w.setFG(chestColumn, row, "chest");
  Dyn slots = Dyn::array();
  for (int32_t i = 0; i < EnderDragonBehaviour::CHEST_SLOTS; ++i) slots.push(ItemView::emptyItem());
  slots.set(CHEST_DIAMONDS_LEFT, ItemView::make("dm", 8, Dyn(0), Dyn::record()));
  slots.set(CHEST_EGG, ItemView::make("degg", 1));
  slots.set(CHEST_DIAMONDS_RIGHT, ItemView::make("dm", 8));
  w.chests.set(chestColumn, row, slots);
}

}  // namespace ender_dragon_death_detail

void EnderDragonBehaviour::kill(GameShared& game, const std::string& id) {
  using namespace ender_dragon_death_detail;
  World& w = *game.world;
  const MobRecord s(w.mobs.get(id));
  if (!s.exists()) return;
  if (s.isSet(R::OFFICIAL)) {
    game.setBossBarFrame(1);
    game.unlockAchieve(OFFICIAL_KILL_ACHIEVEMENT);
    game.requestSound("enderdragondeath", 0, 0);
    s.set(R::ENDING_X, Dyn(w.worldX));
    s.set(R::ENDING_Y, Dyn(w.worldY));
    game.ENDING = id;
    // The world as it is at the kill, saved in the background.
    w.threadedSave();
    return;
  }
  const double x = s.x();
  const double y = s.y();
  for (int32_t i = 0; i < OTHER_DRAGON_SCALES; ++i) dropScale(game, x, y, OTHER_DRAGON_SPREAD);
  Entity_Mob::removeMob(game, id);
}

void EnderDragonBehaviour::dying(GameShared& game, const std::string& id) {
  using namespace ender_dragon_death_detail;
  World& w = *game.world;
  const MobRecord s(w.mobs.get(id));
  if (!s.exists()) return;
  game.ENDING = id;
  const Dyn dead = s.raw(R::DEAD);
  const double D = dead.isNumber() ? dead.asFloat() : period(300);

  if (D < period(300)) {
    // It climbs, fast, then slower, then hangs still.
    double y = s.y();
    if (D < period(150)) {
      y -= FrameRate::migrateSpeed(5) / 30;
    } else if (D < period(170)) {
      y -= FrameRate::migrateSpeed(3) / 30;
    } else if (D < period(180)) {
      y -= FrameRate::migrateSpeed(1) / 30;
    }
    s.set(R::Y, Dyn(y));
    const double x = s.x();
    // Rays from its body, then waves, flashes of the sky, scales and experience raining down.
    if (D >= period(180) && r() * 0.25 < D / 1000 && D < period(250))
      game.addParticles("raythings", 1, 0, {x + 5, 0}, {y, 0}, true);
    if (chance(20)) {
      const int32_t n = static_cast<int32_t>(std::floor(r() * D / 10));
      const double scale = r() * 0.5 + 1 + D / 300;
      game.addParticles("shockwave", 0, n, {x - SMOKE_LEFT, 20}, {static_cast<double>(whole(y) - 2), 2}, false,
                        Dyn::record({{ParticleOptionsView::SCALE, Dyn(scale)}}));
    }
    if (chance(12)) game.sky.bgPlaying = true;
    if (std::fmod(D, period(5)) == 0) dropScale(game, x, y, SEQUENCE_SPREAD);
    // The view follows it; it drifts no more; it fades over the last six seconds.
    game.camera.set(x, y);
    s.set(R::SPEED_X, Dyn(1));
    s.set(R::SPEED_Y, Dyn(0));
    const Dyn view = w.entities.get(id);
    if (auto* dragon = view.isInstance() ? dynamic_cast<Entity_Mob_EnderDragon*>(&view.object()) : nullptr) {
      dragon->alpha = std::clamp(2 - D / 300, 0.0, 1.0);
      dragon->mobMovie.head().frame = 4;
      dragon->mobMovie.head().playing = false;
    }
    if (chance(3)) game.addParticles("smoke2", 1, 0, {x - SMOKE_LEFT, 20}, {y, 0}, false);
    return;
  }

  // The end, on one frame: the portal and the chest, the End defeated, the dragon gone. ENDING
  // keeps the id: with the record gone the player can be hurt again.
  if (chance(3)) game.addParticles("smoke2", 0, 20, {s.x() - SMOKE_LEFT, 20}, {s.y(), 0}, false);
  buildExit(w);
  w.defeatedEnder = true;
  Entity_Mob::removeMob(game, id);
}

}  // namespace varnel
