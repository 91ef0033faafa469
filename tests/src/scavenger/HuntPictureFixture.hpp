// A hunt's world screen on a real GL ES 2 context: the world generated from a fixed seed at noon,
// the camera on the player, a hunt of 10 s of start sequence and 300 s of play on the scripted
// wall clock, and the player's own skin as the settings' start gives it. A test adds its party
// and items and then builds the display (`game->initScavengerUI()`).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/Game.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/WallClock.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "skins/SkinLoader.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "world/World.hpp"

namespace varnel_test {

struct HuntPictureTest : WorldScreenPictureTest {
  HuntPictureTest() : WorldScreenPictureTest(0xFF202020u) {}
  void loadImages() override {
    WorldScreenPictureTest::loadImages();
    quorant::AssetManager::loadImage("assets/images/ui/ui.png", "ui");
    quorant::AssetManager::loadImage("assets/images/world/quibbet.png", "quibbet");
  }
  void SetUp() override {
    WorldScreenPictureTest::SetUp();
    if (IsSkipped()) return;
    quorant::WallClock::setSource([this] { return wall; });
    world->worldWidth = 400;
    world->worldHeight = 120;
    varnel::Game::Options options;
    options.generate = true;
    options.seedText = "12345";
    options.cheats = quorant::Dyn(false);
    options.gamemode = 0;
    options.scavenger = true;
    game = std::make_shared<varnel::Game>(world, scene, options);
    while (game->worldGen.generatingWorld != 0 || game->worldGen.making || game->worldGen.generateEnder ||
           game->worldGen.generateNether)
      game->ef2();
    world->tim = 20;
    game->zoom = 30;
    game->resetCamera();
    varnel::ScavengerManager::userID = "me";
    varnel::ScavengerManager::secondsForIntro = 10;
    varnel::ScavengerManager::secondsForGameplay = 300;
    varnel::ScavengerManager::startTime = wall;
    varnel::ScavengerManager::endTime = wall + 310'000;
    varnel::SkinLoader::loadDefault(false, *varnel::SkinLoader::frames, true);
  }
  void TearDown() override {
    varnel::ScavengerManager::reset();
    quorant::WallClock::reset();
    varnel::SkinLoader::reset();
    WorldScreenPictureTest::TearDown();
  }

  double wall = 1.7e12;
};

}  // namespace varnel_test
