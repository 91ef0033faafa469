// Whole generations on a rules-only world screen: a new world of a chosen size, the generation
// step run until the world is ready, and a hash of everything generation writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "quorant/Clock.hpp"
#include "quorant/Json.hpp"
#include "src/worldgen/WorldGenFixture.hpp"
#include "world/CellMap.hpp"

namespace varnel_test {

class GenerationTest : public WorldGenTest {
 protected:
  void TearDown() override {
    quorant::Clock::setSource(nullptr);
    WorldGenTest::TearDown();
  }

  // A new empty world of that size with a new world screen on it.
  void newGame(int32_t width, int32_t height = 120) {
    world = std::make_shared<varnel::World>();
    world->worldWidth = width;
    world->worldHeight = height;
    game = std::make_unique<varnel::Game>(rules);
    game->world = world;
  }
  // The clock stands still (every pass runs whole in one call) or moves a second at every read
  // (every call runs exactly one step of a column pass).
  static void frozenClock() {
    quorant::Clock::setSource([] { return int64_t{1000}; });
  }
  static void racingClock() {
    quorant::Clock::setSource([t = int64_t{1000}]() mutable { return t += 1000; });
  }
  bool generating() const {
    return game->worldGen.generatingWorld != 0 || game->worldGen.generateEnder || game->worldGen.generateNether;
  }
  // Runs the generation step until only the finishing is left (the world not drawn yet); the
  // number of calls.
  int64_t runPasses(int64_t limit = 50'000'000) {
    int64_t calls = 0;
    while (generating() && calls < limit) {
      game->ef2();
      ++calls;
    }
    EXPECT_FALSE(generating()) << "the generation did not end";
    return calls;
  }
  // A new overworld from the seed text, generated up to the finishing.
  void overworld(std::string_view seedText, int32_t width = 300, bool scavenger = false,
                 quorant::Dyn cheats = quorant::Dyn(false), int32_t gamemode = 0, bool bonus = false) {
    newGame(width);
    game->isScavenger = scavenger;
    game->worldGen.firstTime = true;
    game->initializeWorldGen(std::string(seedText), cheats, gamemode, false, bonus);
    runPasses();
  }
  // The Nether (scene 2) or the End (scene 3) of the current world from the seed text, as the
  // first entry through a portal starts it, generated up to the finishing.
  void otherScene(int32_t sceneNum, std::string_view seedText) {
    world->scene.clear();
    world->sceneNum = sceneNum;
    (sceneNum == 2 ? game->worldGen.generateNether : game->worldGen.generateEnder) = true;
    game->initializeWorldGen(std::string(seedText), quorant::Dyn(false), 0, false, false);
    runPasses();
  }

  // FNV-1a over the grid (column lengths and cells) and every record generation writes.
  uint64_t worldHash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::string_view text) {
      for (unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
      h = (h ^ 0xff) * 1099511628211ull;
    };
    for (size_t x = 0; x < world->scene.width(); ++x) {
      auto column = world->scene.column(static_cast<int32_t>(x));
      mix(std::to_string(column.size()));
      for (auto cell : column) mix(varnel::BlockIds::name(cell));
    }
    auto mixMap = [&](const varnel::CellMap& map) {
      mix("map");
      map.forEach([&](int32_t x, int32_t y, const quorant::Dyn& v) {
        mix(varnel::CellMap::positionKey(x, y));
        mix(quorant::Json::stringify(v));
      });
    };
    for (const varnel::CellMap* map : {&world->states, &world->states2, &world->states3, &world->water, &world->toGrow,
                                       &world->chests, &world->signs, &world->firstTimes})
      mixMap(*map);
    for (const std::string& b : world->biomeList) mix(b);
    mix(quorant::Json::stringify(world->snowRegions));
    mix(quorant::Json::stringify(world->enderCrystals));
    mix(quorant::Json::stringify(world->mobs));
    mix(quorant::Json::stringify(game->worldGen.caves));
    mix(std::to_string(world->endPortal.x) + "," + std::to_string(world->endPortal.y));
    return h;
  }
};

}  // namespace varnel_test
