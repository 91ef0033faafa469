#include "particles/Particle_Snow.hpp"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "globalsave/GlobalSave.hpp"
#include "particles/Particle_Rain.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "renderers/Textures.hpp"
#include "world/BlockIds.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

namespace {

// Each landing rule's own chance: one in 20.
bool landingCoin() { return static_cast<int32_t>(std::floor(quorant::Random::uniform() * 20)) == 1; }

bool walkThrough(const std::string& id) { return BlockTraits::isTrue(id, BlockProp::WALK_THROUGH_BLOCK); }
bool liquid(const std::string& id) { return BlockTraits::isTrue(id, BlockProp::LIQUID); }

}  // namespace

Particle_Snow::Particle_Snow(double px, double py, GameShared* g, World* w) : Particle_Base(px, py, g, w) {
  bX = CellCoords::floor(px);
  life = static_cast<int32_t>(10 * FrameRate::get());
  // A flake beyond the grid's reach has no column to fall in: it never joins.
  if (bX == CellCoords::OUTSIDE) return;
  construct();
  rot = quorant::Random::uniform() * 20;
  frame = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 9 + 1));
  speed = 3 + quorant::Random::uniform() * 3;
  texture = Textures::getTexture("particle_snow", quorant::cat(frame));
}

void Particle_Snow::update() {
  if (!paused()) {
    if (alpha < 1) alpha += 0.05;
    rotation += rot / 5 * 0.5;
    y += speed / 30 * 0.5;
    int32_t column = 0;
    int32_t row = 0;
    // Its whole life spent: the flake goes without landing.
    if (!Particle_Rain::cellOf(x, y, column, row) || life-- <= 0) {
      remove();
      return;
    }
    // The cell by its number, its kind's properties in one word: every flake asks every frame.
    const BlockIds::Index here = world->getFGIndex(bX, row);
    const uint64_t props = here == BlockIds::AIR ? 0 : BlockIds::trueProps(here);
    if (here != BlockIds::AIR && ((props & BlockIds::bit(BlockProp::WALK_THROUGH_BLOCK)) == 0 ||
                                  (props & BlockIds::bit(BlockProp::LIQUID)) != 0)) {
      land(row);
      remove();
      return;
    }
  }
  resetMatrix().translate(-1.0 / 12, -1.0 / 12).rotate2D(rotation * std::numbers::pi / 180).scale2D(scale);
  writeFadingQuad(texture, 1.0 / 6, 1.0 / 6, alpha);
}

void Particle_Snow::land(int32_t row) {
  World& w = *world;
  // A flake that has not faded in half way (its first ten frames) makes no snow block.
  if (!walkThrough(w.getFG(bX - 1, row + 1)) && !walkThrough(w.getFG(bX + 1, row + 1)) && alpha >= 0.5) {
    const std::string& gap = w.getFG(bX, row + 1);
    if ((gap == "air" || gap == "snow") && landingCoin()) w.setFG(bX, row + 1, "snowblock");
  }
  if (w.getFG(bX, row) == "wr" && w.getFG(bX, row + 1) == "air" && landingCoin()) w.setFG(bX, row, "ice");
  const std::string& hot = w.getFG(bX, row);
  if ((hot == "la" || hot == "ad") && landingCoin()) {
    w.setFG(bX, row, "ob");
    game->requestSound("sizzle", x - w.worldX, y - w.worldY);
    if (GlobalSave::particles > 1) game->addParticles("smoke", 3, 0, {x, 0}, {y - 1, 0}, true);
  }
  if (!liquid(w.getFG(bX, row)) && w.getFG(bX, row + 1) == "air" && landingCoin()) w.setFG(bX, row + 1, "snow");
}

}  // namespace varnel
