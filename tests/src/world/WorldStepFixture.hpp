// A real World with a rules-only world screen for the periodic world step: the step's passes
// read and write the World; the property rules' services (sounds, explosions, block objects of
// the furnace step) go to a fake whose explosions a test can script.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "quorant/Random.hpp"
#include "src/world/FakeWorld.hpp"
#include "src/world/WorldFixture.hpp"
#include "world/World.hpp"

namespace varnel_test {

class StepRules : public FakeWorld {
 public:
  std::function<void(int32_t, int32_t, double)> onExplode;
  void explode(double x, double y, double power, bool fire, bool breakBlocks, std::string_view source) override {
    FakeWorld::explode(x, y, power, fire, breakBlocks, source);
    if (onExplode) onExplode(static_cast<int32_t>(x), static_cast<int32_t>(y), power);
  }
};

// WorldTest's World with a world screen whose services are StepRules.
class WorldStepTest : public WorldTest {
 protected:
  StepRules services;

  void SetUp() override {
    WorldTest::SetUp();
    game = std::make_unique<varnel::Game>(services);
    game->world = world;
    varnel::Game::set_fps(50);
  }
  // Runs the world step at that tick.
  void stepAt(int32_t tick) {
    world->tick = tick;
    game->onCertainInterval();
  }
};

}  // namespace varnel_test
