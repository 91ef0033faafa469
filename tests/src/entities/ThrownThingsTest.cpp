// Eggs, fire eggs and ender pearls in flight, and the Pellow a teleporter pearl calls up: where
// they meet mobs and blocks, the chick, the fires, the landing and its price, the teleporter's
// animation and sound, the Pellow's place and timeline, and things that fall out of the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "entities/Entity_Egg.hpp"
#include "entities/Entity_Egg_Fire.hpp"
#include "entities/Entity_Enderpearl.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/Entity_Pellow.hpp"
#include "entities/ThrownFlight.hpp"
#include "globalsave/GlobalSave.hpp"
#include "renderers/EntityPool.hpp"
#include "src/app/GameFixture.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace {
namespace thrown_things {

using quorant::Dyn;
using varnel::Entity_Mob;
using varnel::MobRecord;

class ThrownThings : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    varnel::Game::set_fps(50);
    world->gamemode = 0;
    varnel_test::fixRandom(0.5);
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
  }
  void TearDown() override {
    varnel::Game::soundProbe = nullptr;
    GameFixture::TearDown();
  }
  // A thrown thing of the class at (x, y) with its speeds, under the id "t", as its thrower makes it.
  template <class T>
  quorant::Ref<T> thrown(const char* kind, double x, double y, double xSpeed = 0, double ySpeed = 0) {
    auto made = quorant::makeRef<T>();
    varnel::thrown_flight::launch(made, kind, "t", game.get(), world.get(), x, y, xSpeed, ySpeed);
    return made;
  }
  bool alive(const char* id = "t") const { return world->entities.has(id); }
  // Runs the entity `id` `frames` frames or until it is gone; the frames it ran.
  int run(int frames = 1, const char* id = "t") {
    int ran = 0;
    while (ran < frames && world->entities.has(id)) {
      dynamic_cast<varnel::Entity_Base&>(world->entities.get(id).object()).run();
      ++ran;
    }
    return ran;
  }
  std::string mob(const char* kind, double x, double y = -10) {
    std::string id = Entity_Mob::spawnMob(*game, kind, x, y);
    MobRecord(world->mobs.get(id)).set(MobRecord::HEALTH, Dyn(30.0));
    game->entityLogicMob(id);
    return id;
  }
  double health(const std::string& id) const { return MobRecord(world->mobs.get(id)).health(); }
  int count(const char* sound) const {
    int n = 0;
    for (const std::string& s : sounds) n += s == sound ? 1 : 0;
    return n;
  }
  varnel::Entity_Pellow* pellow() const {
    Dyn held = world->entities.get("pellow_char");
    return held.isInstance() ? dynamic_cast<varnel::Entity_Pellow*>(&held.object()) : nullptr;
  }

  // The width and height of a quad of the pool, from its six corners.
  static std::pair<double, double> extent(const quorant::QuadPoolEntity& pool, int32_t quad) {
    const std::vector<double>& v = pool.vertices();
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (size_t k = 0; k < 6; ++k) {
      const double x = v[static_cast<size_t>(quad) * 18 + k * 3];
      const double y = v[static_cast<size_t>(quad) * 18 + k * 3 + 1];
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    return {x1 - x0, y1 - y0};
  }

  std::vector<std::string> sounds;
};

TEST_F(ThrownThings, AnEggStartingInABlockBreaksAtOnceAndOneInFiveHatchesAChick) {
  // Stone up to row 9: (5.5, -9.5) is inside it.
  for (double draw : {0.5, 0.1}) {
    varnel_test::fixRandom(draw);
    const size_t before = world->mobs.size();
    thrown<varnel::Entity_Egg>("egg", 5.5, -9.5);
    EXPECT_EQ(run(), 1) << draw;
    EXPECT_FALSE(alive()) << draw;
    ASSERT_EQ(world->mobs.size(), before + (draw < 0.2 ? 1 : 0)) << draw;
  }
  const MobRecord chick(world->mobs.get(world->mobs.keys().back()));
  EXPECT_EQ(chick.type(), "chicken");
  EXPECT_DOUBLE_EQ(chick.x(), 5.5);
  EXPECT_DOUBLE_EQ(chick.y(), -9.5 + 1.0 / 6);
  EXPECT_EQ(chick.raw(MobRecord::BABY_TIMER).asInt(), 60000);
}

TEST_F(ThrownThings, APlainEggMeetsMobsOnTheGridAFireEggOnlyInTheirBodies) {
  // The grid's cells are 80/30 blocks: 9.5 and 11.5 share one, 11.9 and 12.1 do not.
  const std::string near = mob("pig", 9.5);
  thrown<varnel::Entity_Egg>("egg", 11.5, -11);
  run();
  EXPECT_FALSE(alive()) << "two blocks off, in the same cell";
  EXPECT_DOUBLE_EQ(health(near), 29);
  Entity_Mob::removeMob(*game, near);
  const std::string overlapped = mob("pig", 12.1);
  thrown<varnel::Entity_Egg>("egg", 11.9, -10.4);
  run();
  EXPECT_TRUE(alive()) << "in its body, but in the cell beside";
  EXPECT_DOUBLE_EQ(health(overlapped), 30);

  world->entities.remove("t");
  thrown<varnel::Entity_Egg_Fire>("fireegg", 10.5, -10.4);
  run();
  EXPECT_TRUE(alive()) << "a fire egg needs the body";
  thrown<varnel::Entity_Egg_Fire>("fireegg", 12.1, -10.4);
  run();
  EXPECT_FALSE(alive());
  EXPECT_TRUE(world->burningEntities.has(overlapped));
  EXPECT_DOUBLE_EQ(health(overlapped), 30) << "it burns, unhurt by the egg";
}

TEST_F(ThrownThings, AFireEggLightsAtMostTwoFiresOverBurnableCellsBesideTheBreak) {
  using Cells = std::vector<std::pair<int32_t, int32_t>>;
  struct Row {
    double draw;  // every draw: the hatch roll, then the offsets
    Cells planks;
    Cells air;
    Cells fires;
  };
  // The egg breaks in the cell (5, 9).
  const Row rows[] = {
      {0.5, {{5, 9}}, {}, {{5, 10}}},           // offset 0 twice: one fire, the second try finds it
      {0.9, {{5, 9}, {6, 10}}, {}, {{6, 11}}},  // offset +1 on both axes
      {0.9, {{5, 9}}, {}, {}},                  // +1: the cell beside is air, nothing burns
      {0.0, {{4, 8}}, {}, {}},                  // -1 only for a draw of 0: the cell over it is stone
      {0.0, {{4, 8}}, {{4, 9}}, {{4, 9}}},
  };
  for (const Row& row : rows) {
    for (int32_t x = 3; x < 8; ++x)
      for (int32_t y = 8; y < 13; ++y) world->setFG(x, y, y <= 9 ? "r" : "air");
    for (auto [x, y] : row.planks) world->setFG(x, y, "wp");
    for (auto [x, y] : row.air) world->setFG(x, y, "air");
    varnel_test::fixRandom(row.draw);
    thrown<varnel::Entity_Egg_Fire>("fireegg", 5.5, -9.5);
    run();
    std::vector<std::pair<int32_t, int32_t>> fires;
    for (int32_t x = 3; x < 8; ++x)
      for (int32_t y = 8; y < 13; ++y)
        if (world->getFG(x, y) == "fire") fires.emplace_back(x, y);
    EXPECT_EQ(fires, row.fires) << row.draw;
  }
}

// Both are asked for forced; at setting 0 the count rule (base - perLevel) leaves the trail its one
// particle and the bursts none.
TEST_F(ThrownThings, AFlyingFireEggTrailsEvenAtParticleSettingZero) {
  std::vector<std::string> asked;
  varnel::Game::particleProbe = [&](std::string_view kind, varnel::ParticleSpan, varnel::ParticleSpan, const Dyn&) {
    asked.emplace_back(kind);
  };
  game->camera = quorant::Point(5, -15);
  varnel::GlobalSave::particles = 0;
  thrown<varnel::Entity_Egg_Fire>("fireegg", 5.5, -15);
  run(3);
  EXPECT_EQ(game->particles.size(), 3u) << "one a frame";
  thrown<varnel::Entity_Egg>("egg", 5.5, -9.5);
  run();
  EXPECT_EQ(game->particles.size(), 3u);
  EXPECT_EQ(asked, (std::vector<std::string>{"chicken", "chicken", "chicken", "snowball"}));
  varnel::GlobalSave::particles = 1;
  thrown<varnel::Entity_Egg>("egg", 5.5, -9.5);
  run();
  EXPECT_EQ(game->particles.size(), 4u) << "the shell's burst at setting 1";
  varnel::GlobalSave::particles = 3;
  varnel::Game::particleProbe = nullptr;
}

TEST_F(ThrownThings, ThingsThatMeetNothingAreLetGoFarBelowTheGrid) {
  for (double y : {63.0, 65.0}) {
    thrown<varnel::Entity_Egg>("egg", 5, y);
    run();
    EXPECT_EQ(alive(), y < 64) << y;
    thrown<varnel::Entity_Enderpearl>("enderpearl", 5, y);
    run();
    EXPECT_EQ(alive(), y < 64) << y;
    EXPECT_DOUBLE_EQ(world->worldX, 20.5) << "no landing";
    world->entities.remove("t");
  }
}

TEST_F(ThrownThings, APearlLandsWhereItStandsInABlockAndTheShoesTakeOffThePrice) {
  struct Row {
    Dyn shoes;
    int32_t health;
  };
  const auto shoes = [](std::initializer_list<const char*> keys) {
    Dyn extras = Dyn::record();
    for (const char* k : keys) extras.set(k, Dyn("enchant"));
    return Dyn::array({Dyn("ironShoes"), Dyn(0), extras});
  };
  const Row rows[] = {
      {Dyn::array({Dyn("ironShoes"), Dyn(0)}), 15},
      {shoes({"protectionFalling1"}), 17},
      {shoes({"protectionFalling3"}), 19},
      {shoes({"protectionFalling1", "protectionFalling2", "protectionFalling3"}), 24},
  };
  for (const Row& row : rows) {
    world->health = 20;
    world->armors = Dyn::array({Dyn(), Dyn(), Dyn(), row.shoes});
    world->riding = "raft7";
    world->worldX = 20.5;
    // The cell half a block off: (5.2 + 0.5, 9.8 - 0.5) is stone.
    thrown<varnel::Entity_Enderpearl>("enderpearl", 5.2, -9.8);
    EXPECT_EQ(run(), 1);
    EXPECT_FALSE(alive());
    EXPECT_EQ(world->health, row.health);
    EXPECT_DOUBLE_EQ(world->worldX, 5.2);
    EXPECT_DOUBLE_EQ(world->worldY, -9.8);
    EXPECT_EQ(world->riding, "");
  }
  EXPECT_EQ(world->achieve.get(34).asInt(), 1);
}

TEST_F(ThrownThings, APearlPassesAnyBlockThatSaysHowHitsGoAndLandsOnAnyMobOfItsCell) {
  world->setFG(6, 13, "th");  // a torch: walkThroughBlockHit
  thrown<varnel::Entity_Enderpearl>("enderpearl", 5.7, -13.4, 3, -4);
  run(4);
  EXPECT_TRUE(alive());
  world->entities.remove("t");
  // A mob with no live view: the player still lands there, and nothing is hurt.
  world->mobs.set("m", Dyn::record({{"type", "pig"}, {"x", 30.0}, {"y", -15.0}, {"health", 10.0}}));
  thrown<varnel::Entity_Enderpearl>("enderpearl", 30.5, -15.5);
  run();
  EXPECT_FALSE(alive());
  EXPECT_DOUBLE_EQ(world->worldX, 30.5);
  EXPECT_DOUBLE_EQ(MobRecord(world->mobs.get("m")).health(), 10);
  game->entityLogicMob("m");
  thrown<varnel::Entity_Enderpearl>("enderpearl", 30.5, -15.5);
  run();
  EXPECT_DOUBLE_EQ(MobRecord(world->mobs.get("m")).health(), 9);
}

TEST_F(ThrownThings, ATeleporterPlaysWhereItLandsThenCallsUpOnePellow) {
  auto pearl = thrown<varnel::Entity_Enderpearl>("enderpearl", 5.2, -9.8);
  pearl->pellow = true;
  // The Pellow's draws (row, column) give the cell (6, 10), on the stone beside the landing.
  varnel_test::fixRandom(0.55);
  run();
  ASSERT_TRUE(alive()) << "it stays to play";
  EXPECT_EQ(pearl->frame, 3);
  EXPECT_DOUBLE_EQ(world->worldX, 5.2) << "the player is there at once";
  EXPECT_EQ(run(2), 2);
  EXPECT_EQ(count("teleporter"), 0);
  run();
  EXPECT_EQ(pearl->frame, 6);
  EXPECT_EQ(count("teleporter"), 1);
  // To frame 71, then the call-up.
  EXPECT_EQ(run(100), 66);
  EXPECT_FALSE(alive());
  EXPECT_EQ(count("teleporter"), 1);
  ASSERT_NE(pellow(), nullptr);
  EXPECT_TRUE(pellow()->playing);
  const double placedX = pellow()->get_x();

  // A second teleporter while it runs: the Pellow goes on where it is.
  run(5, "pellow_char");
  auto second = thrown<varnel::Entity_Enderpearl>("enderpearl", 9.2, -9.8);
  second->pellow = true;
  second->gotoAndStop(36);  // frame 71: its next frame calls up
  second->playing = true;
  second->doLogic = false;
  run();
  EXPECT_EQ(pellow()->frame, 6);
  EXPECT_DOUBLE_EQ(pellow()->get_x(), placedX);
  EXPECT_EQ(count("htele"), 1);

  second->gotoAndStop(3);
  EXPECT_EQ(second->frame, 5);
}

TEST_F(ThrownThings, ThePellowPicksAFloorCellInTheBoxRoundThePlayerOrPlaysSilentlyAtTheOrigin) {
  // The player on the stone at (20.5, -10): the rows tried run from 5 to 14, the columns from
  // 11 to 29. Draws: row, then column. Row 9 is stone, row 11 air over air, row 10 air on stone.
  varnel_test::scriptRandom({0.4, 0.5, 0.6, 0.5, 0.5, 0.05, 0.5 /* the sound */});
  auto pellowNamed = [&] {
    auto made = quorant::makeRef<varnel::Entity_Pellow>();
    made->construct("pellow", Dyn::map(), "pellow_char", Dyn::array(), game.get(), world.get());
    world->entities.set("pellow_char", Dyn::instance(made));
    return made;
  };
  auto effect = pellowNamed();
  effect->play();
  EXPECT_DOUBLE_EQ(effect->get_x(), 12);
  EXPECT_DOUBLE_EQ(effect->get_y(), -10);
  EXPECT_EQ(count("htele"), 1);

  // High above everything: no floor in a hundred tries.
  world->entities.remove("pellow_char");
  world->worldY = -200;
  varnel_test::fixRandom(0.5);
  auto lost = pellowNamed();
  lost->play();
  EXPECT_DOUBLE_EQ(lost->get_x(), 0);
  EXPECT_DOUBLE_EQ(lost->get_y(), 0);
  EXPECT_EQ(count("htele"), 1);
  EXPECT_EQ(run(40, "pellow_char"), 32) << "it plays all the same, then goes";
}

TEST_F(ThrownThings, ThePellowsTimeline) {
  auto effect = quorant::makeRef<varnel::Entity_Pellow>();
  effect->construct("pellow", Dyn::map(), "pellow_char", Dyn::array(), game.get(), world.get());
  world->entities.set("pellow_char", Dyn::instance(effect));
  effect->play();
  // Per frame: the figure (0 none, 1 flattened, 2 full) and the strip's row in the picture
  // (-1 none, 0 A, 32 B, 64 C).
  struct Shown {
    int figure;
    int strip;
  };
  const auto expected = [](int32_t frame) -> Shown {
    if (frame == 2) return {0, -1};
    if (frame <= 4) return {1, 0};
    if (frame <= 8) return {2, 32};
    if (frame <= 12) return {2, 64};
    if (frame <= 24) return {2, -1};
    if (frame <= 28) return {2, 32};
    if (frame <= 30) return {2, 0};
    return {1, 0};
  };
  for (int32_t frame = 2; frame <= 32; ++frame) {
    run(1, "pellow_char");
    ASSERT_EQ(effect->frame, frame);
    const auto& pool = *game->worldView.entityPools.at("pellow")->entity;
    const auto [w, h] = extent(pool, effect->quadPositions[0]);
    const Shown want = expected(frame);
    EXPECT_EQ(w == 0 ? 0 : (h < w * 0.8 ? 1 : 2), want.figure) << frame;
    const auto strip = pool.quadAt(effect->quadPositions[1]);
    ASSERT_TRUE(strip);
    EXPECT_EQ(extent(pool, effect->quadPositions[1]).first == 0 ? -1 : static_cast<int>(strip->texPosition.y),
              want.strip)
        << frame;
  }
  run(1, "pellow_char");
  EXPECT_EQ(pellow(), nullptr) << "removed on the next frame";
}

}  // namespace thrown_things
}  // namespace
