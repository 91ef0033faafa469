// Experience orbs: a frame in the air, the pull toward the player and the pickup with its
// sound, the timeout, spectators, and an orb out of view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/Entity_XpOrb.hpp"
#include "entities/XpOrbRecord.hpp"
#include "src/app/GameFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_XpOrb;
using varnel::XpOrbRecord;

// One orb under the key "o" serves each test: its record in world->xpOrbs holds position, speed
// and time left, and its view in world->entities is what the tests run a frame on.
class XpOrbs : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    varnel::Game::set_fps(50);
    world->gamemode = 0;
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
  }
  void TearDown() override {
    // The probe is static and captures this fixture, so it must be cleared before the fixture is
    // destroyed.
    varnel::Game::soundProbe = nullptr;
    GameFixture::TearDown();
  }
  // An orb at rest at (x, y) and its view, the view round it; the player at (px, py).
  Entity_XpOrb& orb(double x, double y, Dyn amount = Dyn(3), int32_t timeout = 15000) {
    // Tests that loop call this again under the same key, so the previous view goes first and the
    // new record gets a view of its own.
    world->entities.remove("o");
    world->xpOrbs.set("o", XpOrbRecord::make("o", x, y, 0, 0, amount, timeout));
    varnel_test::fixRandom(0);
    game->entityLogicXpOrb(world->xpOrbs, "o");
    game->camera = quorant::Point(x, y);
    return dynamic_cast<Entity_XpOrb&>(world->entities.get("o").object());
  }
  XpOrbRecord record() const { return XpOrbRecord(world->xpOrbs.get("o")); }
  std::vector<std::string> sounds;
};

TEST_F(XpOrbs, AFrameInTheAirNearThePlayerPullsItAndLetsItFall) {
  // Above the world's top, where every cell is air.
  Entity_XpOrb& o = orb(10, -50);
  EXPECT_EQ(o.orbType, 1);
  world->worldX = 12;
  // The pull aims 4/3 above the player's y, so this offset puts its target level with the orb and
  // leaves a purely horizontal gap of 2.
  world->worldY = -50 + 4.0 / 3;
  o.run();
  EXPECT_DOUBLE_EQ(record().x(), 10.009487549263369);
  EXPECT_DOUBLE_EQ(record().y(), -49.99832064224218);
  EXPECT_DOUBLE_EQ(record().xSpeed(), 0.2126540025658639);
  EXPECT_DOUBLE_EQ(record().ySpeed(), 0.05038073273463176);
  EXPECT_EQ(record().timeoutValue().asInt(), 14999);
  EXPECT_EQ(o.quadPositions.size(), 1u) << "drawn";
}

TEST_F(XpOrbs, ThePullReachesFourBlocks) {
  // The reach is inclusive: a gap of exactly 4 still pulls, 4.01 does not.
  for (double d : {4.0, 4.01}) {
    Entity_XpOrb& o = orb(10, -50);
    world->worldX = 10 + d;
    world->worldY = -50 + 4.0 / 3;
    o.run();
    EXPECT_EQ(record().xSpeed() > 0, d <= 4) << d;
  }
}

TEST_F(XpOrbs, APickedUpOrbPaysItsWholeAmountWithTheLevelsSound) {
  struct Case {
    int32_t before;
    Dyn amount;
    int32_t after;
    const char* sound;
  };
  // 495 + 7 = 502 reaches a new level and changes the sound; 500 + 3 does not. A fraction is cut
  // off (10 + 4.6 gives 14), and a sum past INT32_MAX stops there instead of wrapping.
  const Case cases[] = {
      {495, Dyn(7), 502, "levelup"},
      {500, Dyn(3), 503, "orb1"},
      {10, Dyn(4.6), 14, "orb1"},
      {INT32_MAX - 1, Dyn(7), INT32_MAX, "orb1"},
  };
  for (const Case& c : cases) {
    sounds.clear();
    world->experience = c.before;
    world->worldX = 12.2;
    world->worldY = -50 + 4.0 / 3;
    Entity_XpOrb& o = orb(12, -50, c.amount);
    o.run();
    EXPECT_EQ(world->experience, c.after) << c.before;
    EXPECT_EQ(sounds, std::vector<std::string>{c.sound}) << c.before;
    EXPECT_FALSE(world->xpOrbs.has("o"));
    EXPECT_FALSE(world->entities.has("o"));
  }
}

TEST_F(XpOrbs, AnOrbWhoseTimeRunsOutGoesUndrawn) {
  Entity_XpOrb& o = orb(3, -50, Dyn(3), 1);
  varnel::Entity_XpOrb* seen = &o;
  // The frame removes the orb from the world, so this reference keeps the view alive for the check
  // after it.
  quorant::Ref<varnel::Entity_XpOrb> keep(seen);
  o.run();
  EXPECT_FALSE(world->xpOrbs.has("o"));
  EXPECT_TRUE(keep->quadPositions.empty());
}

TEST_F(XpOrbs, SpectatorsNeitherPullNorCollectButOrbsStillFallAndAge) {
  world->gamemode = 3;
  // The player stands right at the orb, where in another game mode it would be collected.
  world->worldX = 12;
  world->worldY = -50 + 4.0 / 3;
  Entity_XpOrb& o = orb(12, -50);
  o.run();
  ASSERT_TRUE(world->xpOrbs.has("o"));
  EXPECT_EQ(record().xSpeed(), 0);
  EXPECT_GT(record().ySpeed(), 0);
  EXPECT_EQ(record().timeoutValue().asInt(), 14999);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(XpOrbs, AnOrbOutOfViewStandsStillUnlessTheDragonDroppedIt) {
  for (bool dragon : {false, true}) {
    Entity_XpOrb& o = orb(3, -50);
    o.enderDragonOrb = dragon;
    // This must follow orb(), which centres the camera on the orb. At 297 blocks away an ordinary
    // orb's time stops too, hence 15000 below.
    game->camera = quorant::Point(300, -50);
    o.run();
    EXPECT_EQ(record().ySpeed() > 0, dragon);
    EXPECT_EQ(record().timeoutValue().asInt(), dragon ? 14999 : 15000);
  }
}

TEST_F(XpOrbs, AnOrbComesToRestOnTheGround) {
  // The stone's top is at y = -10.
  Entity_XpOrb& o = orb(3, -10.3);
  for (int i = 0; i < 100; ++i) {
    o.run();
    // The first 41 frames are left for the fall and the settling; y grows downward, so -10.3 is
    // the height it started from.
    if (i > 40) {
      // Held just over the stone, nudged up each time its foot touches it.
      EXPECT_GT(record().y(), -10.3) << i;
      EXPECT_LT(record().y(), -10.1) << i;
    }
  }
}

}  // namespace
