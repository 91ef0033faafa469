// The held buttons on the small hand-made world: an empty inventory, survival, a fixed random
// draw, and one right press with a stack in the first hotbar slot aimed at a cell's middle.
// The player stands at (20.5, -10) on the stone of row 9: column 20, row 10.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Game.hpp"
#include "quorant/Random.hpp"
#include "src/app/GameFixture.hpp"
#include "world/World.hpp"

namespace varnel_test {

// The block a press is aimed at: none (a list with a null first element), or the one the
// pointer finds as the frame would.
enum class Target { NONE, POINTED };

// One right press with what is held, wherever the pointer is: the mouse code runs once with the
// placing delay run out.
inline void pressRight(varnel::Game& game, Target target) {
  using quorant::Dyn;
  game.closestMinableBlock = target == Target::POINTED ? game.getClosestBlock() : std::nullopt;
  game.placeDelay = 6;
  game.mouse.waitTillRightMouseIsUp = false;
  game.mouse.rMouseD = 1;
  game.mineAndPlaceCode();
  game.mouse.rMouseD = 0;
}

// One right press with a stack in slot 0 (selected), the pointer on the middle of cell (x, y).
inline void rightPress(varnel::Game& game, const char* type, int32_t x, int32_t y, quorant::Dyn extras, int32_t count,
                       Target target) {
  varnel::World& w = *game.world;
  w.setInventoryItem(0, varnel::Game::item(type, count, quorant::Dyn(0), std::move(extras)));
  w.set_selectedInventoryItem(0);
  game.mouseWorldPosition = quorant::Point(x + 0.5, -(y + 0.5));
  pressRight(game, target);
}

class MouseFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    loadSound("anvilsound");
    loadSound("throwsfx");
    loadSound("stone");
    world->gamemode = 0;
    for (int32_t slot = 0; slot < 45; ++slot) world->setInventoryItem(slot, varnel::Game::emptyItem());
    draw(0.5);
  }

  // Every random draw from now on gives r.
  static void draw(double r) {
    quorant::Random::setSource([r] { return r; });
  }
  void hold(const char* type, int32_t count = 10, quorant::Dyn extras = quorant::Dyn::record()) {
    world->setInventoryItem(0, varnel::Game::item(type, count, quorant::Dyn(0), std::move(extras)));
    world->set_selectedInventoryItem(0);
  }
  // A cell's middle as the pointer sees it (y downward).
  void aim(double x, double y) { game->mouseWorldPosition = quorant::Point(x + 0.5, -(y + 0.5)); }

  // A mob record standing on the stone at column x, with the pointer on its middle.
  quorant::Dyn mob(const std::string& id, const char* type, double x = 22.5,
                   quorant::Dyn fields = quorant::Dyn::record()) {
    quorant::Dyn record = quorant::Dyn::record(
        {{"type", type}, {"x", x}, {"y", -10.0}, {"speedX", 0.0}, {"speedY", 0.0}, {"health", 20}});
    for (const std::string& key : fields.keys()) record.set(key, fields.get(key));
    world->mobs.set(id, record);
    // Its view, as the frame's entity pass makes it (without the tick the pass then runs): the
    // actions on mobs need one.
    game->entityLogicMob(id);
    game->mouseWorldPosition = quorant::Point(x, -10.5);
    return record;
  }

  std::string heldType() { return world->inventoryItem(0).get(0).toString(); }
  int32_t heldCount() { return world->inventoryItem(0).get(1).asInt(); }
  std::string count() { return world->inventoryItem(0).get(1).toString(); }
};

}  // namespace varnel_test
