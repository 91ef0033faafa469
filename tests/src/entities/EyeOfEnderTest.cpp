// The thrown eye of ender: its flight toward the end portal, its stop near it, its trail by the
// particle setting, its end (a drop six times in seven), and its drawing only in view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "entities/Entity_EyeOfEnder.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/Random.hpp"
#include "src/app/GameFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_EyeOfEnder;

class EyeOfEnder : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game->camera = quorant::Point(20, -12);
    game->zoom = 30;
    savedParticles = varnel::GlobalSave::particles;
    varnel::Game::particleProbe = [this](std::string_view kind, varnel::ParticleSpan, varnel::ParticleSpan,
                                         const Dyn&) {
      if (kind == "ender") ++sparkles;
    };
  }
  void TearDown() override {
    varnel::Game::particleProbe = nullptr;
    varnel::GlobalSave::particles = savedParticles;
    GameFixture::TearDown();
  }
  Entity_EyeOfEnder& eye(double x, double y) {
    auto made = quorant::makeRef<Entity_EyeOfEnder>();
    made->construct("eyeOfEnder", Dyn(), "eyeOfEnder1", Dyn(), game.get(), world.get());
    world->entities.set("eyeOfEnder1", Dyn::instance(made));
    made->set_x(x);
    made->set_y(y);
    return *made;
  }
  // Runs it until it goes; the runs it took.
  int flight(Entity_EyeOfEnder& e) {
    int runs = 0;
    while (world->entities.has("eyeOfEnder1") && runs < 200) {
      e.run();
      ++runs;
    }
    return runs;
  }
  int32_t savedParticles = 3;
  int sparkles = 0;
};

TEST_F(EyeOfEnder, ItFliesStraightAtThePortalForEightyFramesAndEndsOnTheHundredAndFirst) {
  world->endPortal = quorant::Point(100, 12);
  Entity_EyeOfEnder& e = eye(20, -12);
  quorant::Ref<Entity_EyeOfEnder> keep(&e);
  e.run();
  EXPECT_DOUBLE_EQ(e.xSpeed, 2.5);
  EXPECT_NEAR(e.ySpeed, 0, 1e-12);
  EXPECT_EQ(flight(e) + 1, 101);
  EXPECT_NEAR(e.get_x(), 20 + 80.0 / 12, 1e-9) << "6.67 blocks";
  EXPECT_NEAR(e.get_y(), -12, 1e-9);
}

TEST_F(EyeOfEnder, NearThePortalItStaysWhereItIs) {
  world->endPortal = quorant::Point(21, 13);
  Entity_EyeOfEnder& e = eye(20, -12);
  quorant::Ref<Entity_EyeOfEnder> keep(&e);
  for (int i = 0; i < 50; ++i) e.run();
  EXPECT_DOUBLE_EQ(e.get_x(), 20);
  EXPECT_DOUBLE_EQ(e.get_y(), -12);
  // Without a portal yet it heads for (0, 0): down and to the left.
  world->endPortal = quorant::Point(0, 0);
  world->entities.remove("eyeOfEnder1");
  Entity_EyeOfEnder& lost = eye(20, -12);
  lost.run();
  EXPECT_LT(lost.xSpeed, 0);
  EXPECT_GT(lost.ySpeed, 0);
}

TEST_F(EyeOfEnder, ItTrailsSparklesUnlessTheSettingIsOneAndDropsSixTimesInSeven) {
  world->endPortal = quorant::Point(100, 12);
  struct Case {
    int32_t setting;
    bool trails;
  } const cases[] = {{0, true}, {1, false}, {2, true}, {3, true}};
  for (const Case& c : cases) {
    varnel::GlobalSave::particles = c.setting;
    sparkles = 0;
    // Every draw 0.1: a trail each frame, and the end's int(0.1 x 7) = 0 breaks it.
    quorant::Random::setSource([] { return 0.1; });
    world->drops = Dyn::map();
    Entity_EyeOfEnder& e = eye(20, -12);
    flight(e);
    EXPECT_EQ(sparkles, (c.trails ? 101 : 0) + 1) << "setting " << c.setting << ": the trail and the end's burst";
    EXPECT_EQ(world->drops.size(), 0u) << "broken";
  }
  // int(r x 7) of 1 or more: it drops back as an item.
  quorant::Random::setSource([] { return 0.5; });
  Entity_EyeOfEnder& e = eye(20, -12);
  flight(e);
  ASSERT_EQ(world->drops.size(), 1u);
}

TEST_F(EyeOfEnder, ItIsDrawnOnlyInView) {
  world->endPortal = quorant::Point(100, 12);
  Entity_EyeOfEnder& far = eye(60, -12);
  quorant::Ref<Entity_EyeOfEnder> keep(&far);
  far.run();
  EXPECT_TRUE(far.quadPositions.empty());
  EXPECT_GT(far.get_x(), 60) << "off screen it still flies";
  world->entities.remove("eyeOfEnder1");
  Entity_EyeOfEnder& near = eye(20, -12);
  near.run();
  EXPECT_EQ(near.quadPositions.size(), 1u);
}

}  // namespace
