#include "app/Game.hpp"

#include <cmath>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "quorant/Random.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace {
constexpr double DEFAULT_FPS = 50;
double framesPerSecond = DEFAULT_FPS;
}  // namespace

Game::Game(WorldAccess& w)
    : world(w),
      enchantBookTypesList(Dyn::array({Dyn("Caps"), Dyn("Shirts"), Dyn("Pants"), Dyn("Shoes"), Dyn("Pickaxes"),
                                       Dyn("Axes"), Dyn("Shovels"), Dyn("Swords"), Dyn("FishingRods"), Dyn("Bows")})) {}

// [SECTION] frame

void Game::run() {}

void Game::resize() {}

// [SECTION] frame rate

double Game::get_fps() { return framesPerSecond; }
double Game::set_fps(double fps) { return framesPerSecond = fps; }
void Game::resetStatics() { framesPerSecond = DEFAULT_FPS; }
VARNEL_RESET_STATICS(Game::resetStatics);

// [SECTION] player fields

int32_t Game::get_blockX() const { return static_cast<int32_t>(std::floor(world.get_worldX())); }
int32_t Game::get_blockY() const { return static_cast<int32_t>(std::floor(-world.get_worldY())); }
bool Game::sneakingOrUsingItem() const { return sneaking || itemUseAnimationTimer >= 0; }

// [SECTION] block sounds

void Game::blockSound(int32_t x, int32_t y, double dx, double dy) {
  std::string id = world.getFG(x, y);
  if (id == "air" || id == "wr") return;
  std::string name;
  if (id == "slimeb") {
    name = quorant::cat("slimeland", static_cast<int32_t>(std::floor(quorant::Random::uniform() * 4)) + 1);
  } else if (BlockTraits::isSet(id, BlockProp::IS_STONE)) {
    name = "stone";
  } else if (BlockTraits::isSet(id, BlockProp::IS_GRASS)) {
    name = quorant::cat("crunch", static_cast<int32_t>(std::floor(quorant::Random::uniform() * 3)) + 1);
  } else if (BlockTraits::isSet(id, BlockProp::IS_WOOD)) {
    name = "wood";
  } else if (BlockTraits::isSet(id, BlockProp::IS_MUSH)) {
    name = "smush";
  } else {
    return;
  }
  world.requestSound(name, dx, dy, 1, 1);
}

}  // namespace varnel
