#include "particles/Particle_Rain.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "blockdata/BlockProp.hpp"
#include "contract/GameShared.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "world/BlockIds.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"

namespace varnel {

namespace {

// How many rows below its start (its own cell included) a drop looks for where it lands.
constexpr int32_t SCAN_ROWS = 51;

int32_t draw(double times) { return static_cast<int32_t>(quorant::Random::uniform() * times); }

}  // namespace

bool Particle_Rain::cellOf(double px, double py, int32_t& column, int32_t& row) {
  const int32_t c = CellCoords::floor(px);
  const int32_t r = CellCoords::floor(py + 0.5);
  if (c == CellCoords::OUTSIDE || r == CellCoords::OUTSIDE) return false;
  column = c;
  row = -r - 1;
  return true;
}

Particle_Rain::Particle_Rain(double px, double py, GameShared* g, World* w) : Particle_Base(px, py, g, w) {
  if (!claimID()) return;
  texture = Textures::getTexture("particle_rain");
  // Beyond the grid's reach there is nothing to land on: the drop never joins.
  if (!cellOf(x, y, bX, bY)) return;
  endY = 0;
  // The cells by their numbers, each kind's properties in one word: a shower makes dozens of
  // drops a frame, each scanning its column.
  for (int32_t i = 0; i < SCAN_ROWS; ++i) {
    const BlockIds::Index cell = world->getFGIndex(bX, bY - i);
    if (cell == BlockIds::AIR) continue;
    const uint64_t props = BlockIds::trueProps(cell);
    bool stop = false;
    bool passes = (props & BlockIds::bit(BlockProp::WALK_THROUGH_BLOCK)) != 0;
    if (!passes) {
      // Leaves let a drop through by a coin each; any other solid block stops it.
      if (!BlockIds::name(cell).starts_with("lv") || draw(2) == 1)
        stop = true;
      else
        passes = true;
    }
    if (passes && (props & BlockIds::bit(BlockProp::LIQUID)) != 0) stop = true;
    if (stop) {
      endY = bY - i;
      break;
    }
  }
  distY = bY - endY;
  // Born inside its stopping block, or at or below row 0 with nothing under it: it ends at once,
  // so it never joins the screen's particles.
  if (endY >= bY) return;
  enter();
}

void Particle_Rain::update() {
  if (!paused()) {
    y += (draw(10) + 20) / 30.0 * 0.5;
    x += (draw(20) - 9) / 30.0 * 0.5;
    int32_t column = 0;
    int32_t row = 0;
    if (!cellOf(x, y, column, row)) {
      remove();
      return;
    }
    if (row <= endY) {
      bX = column;
      bY = row;
      land();
      remove();
      return;
    }
  }
  resetMatrix().translate(-1.0 / 60, -0.8).scale(1.5, 1);
  writeQuad(texture, 1.0 / 30, 0.8);
}

void Particle_Rain::land() {
  GameShared& g = *game;
  World& w = *world;
  const bool showParticles = GlobalSave::particles > 1;
  const double dx = x - w.worldX;
  const double dy = y - w.worldY;
  const std::string& here = w.getFG(bX, bY);
  if (here == "fire") {
    g.requestRemove(bX, bY, true, false, true);
    g.requestSound("sizzle", dx, dy);
    if (showParticles) g.addParticles("smoke", 3, 0, {x, 0}, {y - 1, 0}, true);
  }
  if (w.getFG(bX, bY) == "dt" && w.getFG(bX - 1, bY + 1) == "dt" && w.getFG(bX + 1, bY + 1) == "dt" &&
      w.getFG(bX, bY + 1) == "air" && draw(50) == 1)
    w.setFG(bX, bY + 1, "wr");
  const std::string& under = w.getFG(bX, bY);
  if ((under == "la" || under == "magma") && quorant::Random::uniform() < 0.1) {
    if (quorant::Random::uniform() < 0.1) g.requestSound("sizzle", dx, dy);
    if (showParticles) g.addParticles("smoke", 1, 0, {x, 0}, {y - 1, 0}, true);
  }
  if (distY > 2) g.rainNearThePlayer(dx * 30, dy * 30);
  if (w.getFG(bX, bY + 1) == "air") {
    const std::string& stone = w.getFG(bX, bY);
    if ((stone == "r" || stone == "cs") && draw(400) == 1) w.setFG(bX, bY + 1, "moss");
  }
  if (showParticles && draw(3) == 1) g.addParticles("water", 1, 0, {x, 0}, {y, 0}, true);
  if (quorant::Random::uniform() < 1.0 / 3) {
    const quorant::Point hit(x, y - 1.0 / 3);
    g.rainHitsMobs(hit);
  }
}

}  // namespace varnel
