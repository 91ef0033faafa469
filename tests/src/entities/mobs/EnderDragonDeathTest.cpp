// The ender dragon's death at 50 fps: the official dragon's sequence through its ticks (the climb,
// the rays, the rain of scales and experience, the fade, the player out of harm's way) and the
// exit portal and reward chest it ends with; where the portal goes; any other dragon's loot; the
// save the kill starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "entities/XpOrbRecord.hpp"
#include "entities/mobs/EnderDragonBehaviour.hpp"
#include "entities/mobs/Entity_Mob_EnderDragon.hpp"
#include "items/ItemView.hpp"
#include "quorant/LocalStorage.hpp"
#include "src/entities/mobs/FlyersFixture.hpp"
#include "support/TempFolder.hpp"
#include "world/CellMap.hpp"
#include "world/DropRecord.hpp"

namespace {

using namespace flyers_test;
using varnel::ItemView;

// The End of these tests: 1200 columns wide, enderstone up to row 59 over columns 0 to 300 (the
// cell above the ground is row 60); the player on it at column 100.
class DragonDeath : public Flyers {
 protected:
  // The scene number makes this world the End, and the width matters to the portal, whose
  // direction depends on whether the player is within a sixth of it, here 200 columns.
  void SetUp() override {
    Flyers::SetUp();
    world->sceneNum = 3;
    world->worldWidth = 1200;
    endWithColumns(0, 300);
    world->worldX = 100.25;
    world->worldY = -60;
    // An ordinary stream of chances.
    generator = [this] {
      // The unsigned product wraps modulo 2^32, and dropping the low 8 bits leaves 24, so dividing
      // by 2^24 gives a value from 0 up to but not including 1. The seed is a member, so each test
      // starts from 777 and sees the same draws.
      seed = seed * 1664525u + 1013904223u;
      return (seed >> 8) / 16777216.0;
    };
  }
  void endWithColumns(int32_t from, int32_t to) {
    world->scene.clear();
    fill(from, to, 0, 59, "es");
  }
  // The OFFICIAL flag decides which death follows: the long sequence with the portal, or loot at
  // once.
  std::string dragon(bool official, double x = 100.5, double y = -70.5) {
    const std::string d = mob("enderdragon", x, y);
    rec(d).set(MobRecord::OFFICIAL, Dyn(official));
    return d;
  }
  // The dragon's health gone: its next tick kills it.
  void killByTick(const std::string& d) {
    rec(d).set(MobRecord::HEALTH, Dyn(0));
    tick(d);
  }
  // Adds up quantities, not drops, so it does not matter how the scales are split into stacks.
  int scales() {
    int n = 0;
    for (const std::string& k : world->drops.keys()) {
      const varnel::DropRecord drop(world->drops.get(k));
      if (drop.ty() == "dscl") n += drop.quantity();
    }
    return n;
  }
  double experience() {
    double sum = 0;
    for (const std::string& k : world->xpOrbs.keys()) sum += varnel::XpOrbRecord(world->xpOrbs.get(k)).amount();
    return sum;
  }
  // The portal's seven frames from column c in direction d on row r, cleared above, and the chest.
  void expectExit(int32_t c, int32_t d, int32_t r, const char* what) {
    // With c = 240 and d = -1 the frames take columns 240 down to 234 and the chest stands at 233.
    // All of them share row r, whatever the ground does under the later columns.
    for (int32_t k = 0; k < 7; ++k) {
      const int32_t x = c + k * d;
      EXPECT_EQ(world->getFG(x, r), "pf") << what << " " << x;
      EXPECT_EQ(world->states.get(x, r).asInt(), 2) << what << " " << x;
      for (int32_t a = 1; a <= 3; ++a) EXPECT_EQ(world->getFG(x, r + a), "air") << what << " " << x;
    }
    const int32_t chest = c + 7 * d;
    EXPECT_EQ(world->getFG(chest, r), "chest") << what;
    const Dyn slots = world->chests.get(chest, r);
    // A failed ASSERT leaves this helper only; the test that called it goes on.
    ASSERT_TRUE(slots.isArray()) << what;
    EXPECT_EQ(slots.size(), 27u);
    for (int32_t i = 0; i < 27; ++i) {
      const ItemView item(slots.get(i));
      if (i == 11 || i == 15) {
        EXPECT_EQ(item.type(), "dm") << what;
        EXPECT_EQ(item.count(), 8) << what;
      } else if (i == 13) {
        EXPECT_EQ(item.type(), "degg") << what;
        EXPECT_EQ(item.count(), 1) << what;
      } else {
        EXPECT_TRUE(ItemView::isEmptyItem(slots.get(i))) << what << " slot " << i;
      }
    }
  }
  uint32_t seed = 777;
};

TEST_F(DragonDeath, TheOfficialDragonClimbsRaysRainsScalesFadesAndLeavesThePortal) {
  std::vector<std::string> sounds;
  varnel::Game::soundProbe = [&](std::string_view name, double, double) { sounds.emplace_back(name); };
  std::map<int, int> rays;
  int waves = 0;
  // Declared ahead of the probe, which captures it by reference and looks up the dying dragon's
  // record whenever rays are drawn.
  std::string d;
  varnel::Game::particleProbe = [&](std::string_view kind, varnel::ParticleSpan, varnel::ParticleSpan, const Dyn&) {
    if (kind == "raythings") ++rays[rec(d).integerOr0(MobRecord::DEAD)];
    waves += kind == "shockwave";
  };
  // The search starts ten columns from the player, at 110, so these two push the portal's first
  // column to 112.
  world->setFG(110, 59, "r");  // not enderstone-topped: the portal starts after them
  world->setFG(111, 59, "r");
  world->setFG(113, 62, "wp");  // cleared for the portal
  d = dragon(true);
  killByTick(d);
  EXPECT_EQ(rec(d).integerOr0(MobRecord::DEAD), 1);
  EXPECT_EQ(game->ENDING, std::optional<std::string>(d));
  EXPECT_EQ(game->hud.bossBarFrame, 1);
  EXPECT_EQ(world->achieve.get(36).asInt(), 1);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "enderdragondeath"), sounds.end());
  // The player's position at the moment of the kill is stored in the dragon's record.
  EXPECT_DOUBLE_EQ(num(d, MobRecord::ENDING_X), 100.25);
  EXPECT_DOUBLE_EQ(num(d, MobRecord::ENDING_Y), -60);

  std::map<int, double> climb;  // by the `dead` of the frame
  bool portalEarly = false;
  int dead = 1;
  // The local count runs beside the record's own. It starts at 1 because the kill's tick has
  // already set that, so the first climb measured belongs to 2.
  while (world->mobs.has(d)) {
    const double y = rec(d).y();
    tick(d);
    ++dead;
    // The last tick removes the record, so nothing below may read it.
    if (!world->mobs.has(d)) break;
    ASSERT_EQ(rec(d).integerOr0(MobRecord::DEAD), dead);
    // Up is negative y, so the old y minus the new one is positive for a climb.
    climb[dead] = y - rec(d).y();
    portalEarly |= world->getFG(112, 60) == "pf";
    auto& view = dynamic_cast<varnel::Entity_Mob_EnderDragon&>(this->view(d));
    if (dead == 300) {
      EXPECT_DOUBLE_EQ(view.alpha, 1);
    }
    if (dead == 450) {
      EXPECT_DOUBLE_EQ(view.alpha, 0.5) << "the tick leaves its fade alone";
      // Nothing hurts the player while it dies.
      game->ouch(1, 5, "attack");
      EXPECT_EQ(world->health, 20);
    }
    if (dead == 599) {
      EXPECT_DOUBLE_EQ(game->camera.x, rec(d).x()) << "the view follows it";
      EXPECT_DOUBLE_EQ(game->camera.y, rec(d).y());
    }
  }
  EXPECT_EQ(dead, 600) << "the portal's frame";
  EXPECT_FALSE(portalEarly);
  // Frames 2 to 299 climb 298/12 blocks, 300 to 339 another 2 and 340 to 359 a third of a block,
  // about 27.17 in all; from 360 on it hangs still while the rays start.
  for (const auto& [at, dy] : climb) {
    const double expected = at < 300 ? 1.0 / 12 : at < 340 ? 1.0 / 20 : at < 360 ? 1.0 / 60 : 0;
    ASSERT_NEAR(dy, expected, 1e-9) << "dead " << at;
  }
  for (int at = 2; at < 600; ++at) EXPECT_EQ(rays[at], at >= 360 && at < 500 ? 1 : 0) << "dead " << at;
  // 1180 is 59 times 20, the same 20 experience for a scale as the other dragon's 15 scales and
  // 300.
  EXPECT_EQ(scales(), 59);
  EXPECT_EQ(experience(), 1180);
  EXPECT_GT(waves, 0);
  EXPECT_TRUE(game->sky.bgPlaying) << "the End's sky flashed";

  expectExit(112, 1, 60, "rightward");
  EXPECT_TRUE(world->defeatedEnder);
  EXPECT_EQ(game->ENDING, std::optional<std::string>(d)) << "kept, with the record gone";
  game->ouch(1, 5, "attack");
  EXPECT_LT(world->health, 20) << "the player can be hurt again";
}

TEST_F(DragonDeath, TheExitPortalGoesNearThePlayerOnTheGround) {
  struct Case {
    const char* what;
    double playerX;
    std::function<void()> ground;
    std::optional<int32_t> first;
    int32_t d;
    int32_t row;
  };
  // A sixth of 1200 columns is 200: the player at 100.25 gets a portal going right from 110, the
  // one at 250 a portal going left from 240. If no column qualifies, the search ends at 140,
  // thirty columns past its start, or at the last column that has ground.
  const std::vector<Case> cases{
      {"a sixth of the End or less: rightward", 100.25, [] {}, 110, 1, 60},
      {"beyond a sixth: leftward", 250, [] {}, 240, -1, 60},
      {"nothing enderstone-topped: the 31st column", 100.25, [this] { fill(110, 150, 59, 59, "r"); }, 140, 1, 60},
      {"the scan runs off the ground's end: its last column", 100.25,
       [this] {
         endWithColumns(0, 119);
         fill(110, 119, 59, 59, "r");
       },
       119, 1, 60},
      {"a taller first column: on its own top", 100.25, [this] { world->setFG(110, 65, "es"); }, 110, 1, 66},
      {"no ground at all there", 100.25, [this] { endWithColumns(0, 50); }, std::nullopt, 1, 60},
  };
  for (const Case& c : cases) {
    endWithColumns(0, 300);
    world->mobs = Dyn::map();
    world->chests.clear();
    world->defeatedEnder = false;
    world->worldX = c.playerX;
    c.ground();
    // Read before the portal is placed, since its blocks make the column taller. A column's size
    // is the row just above its top: 60 on plain ground, 66 where a block was set at row 65.
    const int32_t rowOfFirst = c.first ? static_cast<int32_t>(world->scene.column(*c.first).size()) : 0;
    const std::string d = dragon(true);
    // Jumps straight to the portal's frame, skipping the 599 before it.
    rec(d).set(MobRecord::DEAD, Dyn(600));
    def("enderdragon").specialDeathAnimation(d);
    if (c.first) {
      expectExit(*c.first, c.d, rowOfFirst, c.what);
    } else {
      int frames = 0;
      for (int32_t x = 0; x < 200; ++x)
        for (int32_t y = 0; y < 70; ++y) frames += world->getFG(x, y) == "pf";
      EXPECT_EQ(frames, 0) << c.what;
      EXPECT_EQ(world->chests.size(), 0u) << c.what;
    }
    // Even without ground for a portal the kill counts and the dragon is removed.
    EXPECT_TRUE(world->defeatedEnder) << c.what;
    EXPECT_FALSE(world->mobs.has(d)) << c.what;
  }
}

TEST_F(DragonDeath, AnyOtherDragonDropsItsLootAtOnceAndLeavesNoPortal) {
  const std::string d = dragon(false);
  killByTick(d);
  EXPECT_FALSE(world->mobs.has(d)) << "removed in the frame of the kill";
  EXPECT_EQ(scales(), 15);
  for (const std::string& k : world->drops.keys()) {
    const varnel::DropRecord drop(world->drops.get(k));
    // The scales are strewn to the right of the dragon, less than 600 away.
    EXPECT_GE(drop.x(), 100.5);
    EXPECT_LT(drop.x(), 100.5 + 600);
  }
  EXPECT_EQ(world->xpOrbs.size(), 15u);
  EXPECT_EQ(experience(), 15 * 20);
  EXPECT_FALSE(world->defeatedEnder);
  EXPECT_FALSE(game->ENDING);
  EXPECT_EQ(world->chests.size(), 0u);
}

TEST_F(DragonDeath, TheKillIsSavedAsItIsThen) {
  const std::filesystem::path dir = varnel_test::freshTempFolderForTest("dragon-kill");
  // The storage folder is global state and has to be set before the world's storage is opened.
  quorant::LocalStorage::setDirectory(dir.string());
  world->saveStorage = quorant::LocalStorage::open("end", "Worlds");
  const std::string d = dragon(true);
  killByTick(d);
  // Pending saves must be written out before the storage is opened again to be read.
  quorant::LocalStorage::flushSaves();
  const Dyn saved = quorant::LocalStorage::open("end", "Worlds")->data.get("data").get("mobs3").get(d);
  // Restored before the ASSERT below, which would leave the test early and let later tests inherit
  // a deleted folder.
  quorant::LocalStorage::setDirectory(std::nullopt);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(saved.isKeyed());
  const MobRecord kill(saved);
  EXPECT_EQ(kill.health(), 0);
  EXPECT_FALSE(kill.has(MobRecord::DEAD)) << "saved before `dead`: opened again, the kill comes again";
  EXPECT_DOUBLE_EQ(kill.numberOr0(MobRecord::ENDING_X), 100.25);
}

}  // namespace
