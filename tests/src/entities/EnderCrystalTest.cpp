// The ender crystal's frame: the beam fading after the dragon lets go, the flames, the smoke,
// the beam's scroll, where it is drawn, and no crystal outside the End.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "entities/EnderCrystalRecord.hpp"
#include "entities/Entity_EHC.hpp"
#include "src/app/GameFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_EHC;

class EnderCrystals : public varnel_test::GameFixture {
 protected:
  // Scene 3 is the End, where a crystal gets its view; in scene 0 the last test finds none. The
  // fixed draw of 0.5 keeps smoke out of every test that sets no draw of its own.
  void SetUp() override {
    GameFixture::SetUp();
    varnel::Game::set_fps(50);
    world->sceneNum = 3;
    varnel_test::fixRandom(0.5);
  }
  // Runs the crystal's logic once so that the view is made from the record. The record keeps y
  // upward, so the camera takes it negated. The reference holds only while the view stays in the
  // world's entities.
  Entity_EHC& crystal(int32_t x = 10, int32_t y = 15) {
    world->enderCrystals.set("e", varnel::EnderCrystalRecord::make(x, y));
    game->entityLogicEnderCrystal("enderCrystal", world->enderCrystals, "e", world->enderCrystals.get("e"));
    game->camera = quorant::Point(x, -y);
    return dynamic_cast<Entity_EHC&>(world->entities.get("e").object());
  }
  // The mean of a quad's six vertices.
  quorant::Point centreOf(const Entity_EHC& e, size_t k) const {
    const std::vector<double>& v = e.entity->vertices();
    // A quad fills 18 numbers, six vertices of x, y and z, so quad 2 starts at 36.
    const size_t first = static_cast<size_t>(e.quadPositions.at(k)) * 18;
    double x = 0, y = 0;
    for (size_t i = 0; i < 6; ++i) {
      x += v[first + i * 3] / 6;
      y += v[first + i * 3 + 1] / 6;
    }
    return quorant::Point(x, y);
  }
};

TEST_F(EnderCrystals, TheBeamFadesOverTwentyRunsOnceTheDragonLetsGo) {
  Entity_EHC& e = crystal();
  e.hAlpha = 1;
  for (int i = 1; i <= 20; ++i) {
    e.run();
    EXPECT_TRUE(e.hVisible) << i;
  }
  // Twenty steps of a twentieth end a rounding error below zero, not at it. The next run finds the
  // alpha spent, hides the beam and takes nothing more off.
  EXPECT_LT(e.hAlpha, 0.0);
  EXPECT_GT(e.hAlpha, -1e-9);
  const double left = e.hAlpha;
  e.run();
  EXPECT_FALSE(e.hVisible);
  EXPECT_EQ(e.hAlpha, left);
}

TEST_F(EnderCrystals, TheFlamesChangeOnEvenTicksOnly) {
  Entity_EHC& e = crystal();
  world->tick = 7;
  e.run();
  // The odd tick leaves the starting picture, though the draw of 0.5 would pick "3".
  EXPECT_EQ(e.randomFireTexture, "1");
  world->tick = 8;
  e.run();
  EXPECT_EQ(e.randomFireTexture, "3");
}

TEST_F(EnderCrystals, ItSmokesOnceInTwentyFramesInView) {
  int smokes = 0;
  varnel::Game::particleProbe = [&](std::string_view kind, varnel::ParticleSpan, varnel::ParticleSpan, const Dyn&) {
    if (kind == "smoke") ++smokes;
  };
  Entity_EHC& e = crystal();
  // The draw must be below 0.05: 0.049 smokes, 0.05 does not. The later draw of 0 would smoke too,
  // but the camera is far away.
  for (double draw : {0.049, 0.05}) {
    varnel_test::fixRandom(draw);
    e.run();
  }
  game->camera = quorant::Point(200, -15);
  varnel_test::fixRandom(0);
  e.run();
  // The probe holds a reference to the local counter, so it is cleared before the test ends.
  varnel::Game::particleProbe = nullptr;
  EXPECT_EQ(smokes, 1);
}

TEST_F(EnderCrystals, ItIsDrawnAboutItsCellsCentreAndTheBeamScrollsARepeatIn80Frames) {
  Entity_EHC& e = crystal(10, 40);
  e.hAlpha = 1;
  e.hWidth = 5;
  world->tick = 0;
  e.render();
  ASSERT_EQ(e.quadPositions.size(), 7u);
  for (size_t k : {0u, 3u, 4u}) EXPECT_NEAR(centreOf(e, k).x, 10.5, 1.0 / 30) << k;
  EXPECT_NEAR(centreOf(e, 3).y, -40.5 - 0.5, 1.0 / 30) << "the core floats above its bedrock";

  // Texture coordinates take 12 numbers a quad, two for each of six vertices.
  const auto firstU = [&] { return e.entity->uvs().at(static_cast<size_t>(e.quadPositions[2]) * 12); };
  const double start = firstU();
  world->tick = 40;
  e.render();
  // Adding 1 before the remainder keeps it positive whichever way the beam scrolls.
  EXPECT_NEAR(std::fmod(firstU() - start + 1, 1.0), 0.5, 1e-9);
  world->tick = 80;
  e.render();
  EXPECT_NEAR(firstU(), start, 1e-9);
}

TEST_F(EnderCrystals, OutsideTheEndACrystalHasNoView) {
  world->sceneNum = 0;
  world->enderCrystals.set("e", varnel::EnderCrystalRecord::make(10, 15));
  game->runWorldLogic();
  EXPECT_FALSE(world->entities.has("e"));
  // The record survives without a view.
  EXPECT_TRUE(world->enderCrystals.has("e"));
}

}  // namespace
