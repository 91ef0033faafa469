// The world logic step: the tick, the held buttons, dying and respawn, the action keys, the
// lightning transformations and the rain.
#include <gtest/gtest.h>

#include <cmath>

#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "particles/Particle_Rain.hpp"
#include "particles/Particle_Snow.hpp"
#include "screens/Menu_Pause.hpp"
#include "src/app/GameFixture.hpp"
#include "world/DropRecord.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;
using varnel_test::item;

// Engine key codes of the default bindings: "dropItem" Q, "tasks" R, "commands" T, "inventory" E.
constexpr int32_t LOGIC_LEFT_SHIFT = 1073742049;
constexpr int32_t LOGIC_KEY_Q = 'q';
constexpr int32_t LOGIC_KEY_R = 'r';
constexpr int32_t LOGIC_KEY_T = 't';
constexpr int32_t LOGIC_KEY_E = 'e';

class GameLogic : public varnel_test::GameFixture {
 protected:
  // Steps the application until the dying player has respawned (31 frames).
  void dieAndRespawn() {
    world->health = 0;
    for (int i = 0; i < 31; ++i) game->run();
  }
  size_t count(const char* kind) const {
    size_t n = 0;
    for (const auto& [id, particle] : game->particles) {
      if (std::string_view(kind) == "rain" && dynamic_cast<varnel::Particle_Rain*>(particle.get())) ++n;
      if (std::string_view(kind) == "snow" && dynamic_cast<varnel::Particle_Snow*>(particle.get())) ++n;
    }
    return n;
  }
};

TEST_F(GameLogic, TheTickWrapsAtTheLargestInt) {
  world->tick = 2147483646;
  game->run();
  EXPECT_EQ(world->tick, 0);
  game->run();
  EXPECT_EQ(world->tick, 1);
}

TEST_F(GameLogic, APausedFrameStillCountsTheHeldButtons) {
  game->initHUD();  // the hotbar's slots, showing the empty inventory
  world->setInventoryItem(0, item("dt", 5));
  game->set_pawsed(true);
  game->mouse.mouseD = 1;
  game->mouse.rMouseD = 1;
  game->run();
  EXPECT_EQ(world->tick, 0);
  EXPECT_EQ(game->hud.hotbarSlots[0]->get_count(), 0);  // not refreshed
  EXPECT_EQ(game->mouse.mouseD, 2);
  EXPECT_EQ(game->mouse.rMouseD, 2);
  EXPECT_TRUE(game->mouse.mouseWheelThing);
  game->set_pawsed(false);
  game->run();
  EXPECT_EQ(game->hud.hotbarSlots[0]->get_count(), 5);
  EXPECT_EQ(game->mouse.rMouseD, 3);
}

TEST_F(GameLogic, AHeldTouchBecomesAPressAfterExactlyHalfASecond) {
  open();
  // The frame whose engine tick is 25 frames after the touch began presses the left button.
  auto age = [this](int32_t frames) { return Dyn(static_cast<int32_t>(app->tick) - frames); };
  Dyn touch = Dyn::record({{"type", ""}, {"tick", age(25)}, {"pressed", false}, {"afterQuickShiftClick", false}});
  app->mouses[1] = touch;
  frame();
  EXPECT_EQ(game->mouse.mouseD, 1);
  EXPECT_TRUE(touch.get("pressed").asBool());
  game->mouse.mouseD = 0;
  frame();  // held longer: the age is compared for equality
  EXPECT_EQ(game->mouse.mouseD, 0);

  // A touch of another kind (the pad, the buttons) never does.
  app->mouses[1] = Dyn::record({{"type", "pad"}, {"tick", age(25)}, {"pressed", false}});
  frame();
  EXPECT_EQ(game->mouse.mouseD, 0);

  // After a quick shift click the touch becomes a right press.
  app->mouses[2] = Dyn::record({{"type", ""}, {"tick", age(25)}, {"pressed", false}, {"afterQuickShiftClick", true}});
  app->quickShiftClick = 5;
  frame();
  EXPECT_EQ(game->mouse.rMouseD, 1);
  EXPECT_EQ(game->mouse.mouseD, 0);
  EXPECT_EQ(app->quickShiftClick, 0);
}

TEST_F(GameLogic, AQuickShiftClickPressesTheRightButtonForTwoFrames) {
  open();
  // At 50 frames per second: the press begins when the count reaches 18 and ends at 16.
  app->quickShiftClick = 19;
  game->run();
  EXPECT_EQ(app->quickShiftClick, 18);
  EXPECT_EQ(game->mouse.rMouseD, 1);
  game->run();
  EXPECT_EQ(game->mouse.rMouseD, 2);
  game->run();
  EXPECT_EQ(app->quickShiftClick, 16);
  EXPECT_EQ(game->mouse.rMouseD, 0);
}

TEST_F(GameLogic, ADyingPlayerTipsOverAndRespawnsOnTheThirtyFirstFrame) {
  open();
  world->setInventoryItem(3, item("dt", 5));
  world->armors.set(1, Dyn::array({Dyn("shirt1"), Dyn(4), Dyn::record()}));
  world->experience = 9;
  world->health = 0;
  game->run();
  EXPECT_EQ(world->dead, 1);
  EXPECT_NEAR(game->model.characterRotation, -std::sqrt(0.05) * 90, 1e-12);  // facing left tips the other way
  EXPECT_EQ(game->model.characterColorTransform[1], 0.3);
  EXPECT_EQ(game->model.characterColorTransform[4], 20.0 / 255);
  EXPECT_TRUE(game->cantMove);
  for (int i = 2; i <= 20; ++i) game->run();
  EXPECT_EQ(game->model.characterRotation, -90);
  world->worldX = 5.5;
  world->worldY = -10;  // standing on the stone, so that the body does not fall on
  for (int i = 21; i <= 30; ++i) game->run();
  EXPECT_EQ(world->dead, 30);
  EXPECT_EQ(app->frame, "game");
  game->run();
  EXPECT_EQ(app->frame, "respawn");
  EXPECT_EQ(game->sessionDeaths, 1);
  EXPECT_EQ(world->dead, 0);
  EXPECT_EQ(world->health, 20);
  EXPECT_EQ(world->food, 1000);
  EXPECT_EQ(game->model.characterRotation, 0);
  EXPECT_EQ(game->model.characterColorTransform, (std::array<double, 8>{1, 1, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(world->worldX, 20.5);  // back at the spawn point
  // The inventory and the armour lie where the player died; half the experience as one orb.
  ASSERT_EQ(world->drops.size(), 2u);
  for (const std::string& key : world->drops.keys()) {
    // Thrown out where the player died, and come to rest on the stone.
    const varnel::DropRecord drop(world->drops.get(key));
    EXPECT_NEAR(drop.x(), 5.5, 0.5);
    EXPECT_NEAR(drop.y(), -10, 0.2);
  }
  ASSERT_EQ(world->xpOrbs.size(), 1u);
  EXPECT_EQ(world->xpOrbs.get(world->xpOrbs.keys()[0]).get(5).asInt(), 4);  // the amount
  EXPECT_TRUE(Game::isEmptyItem(world->inventoryItem(3)));
  EXPECT_EQ(world->armors.get(1).get(0).asString(), "air");
  EXPECT_EQ(world->experience, 0);
}

TEST_F(GameLogic, KeepInventoryDropsNothingButStillResetsThePlayer) {
  open();
  world->gameRules.set("keepinventory", Dyn(1));
  world->setInventoryItem(0, item("dt", 5));
  world->experience = 9;
  world->effects.set("speed", Dyn::record());
  world->food = 300;
  dieAndRespawn();
  EXPECT_EQ(world->drops.size(), 0u);
  EXPECT_EQ(world->xpOrbs.size(), 0u);
  EXPECT_EQ(world->inventoryItem(0).get(1).asInt(), 5);
  EXPECT_EQ(world->experience, 9);
  EXPECT_EQ(world->food, 1000);
  EXPECT_EQ(world->effects.size(), 0u);
  EXPECT_EQ(app->frame, "respawn");
}

TEST_F(GameLogic, AHardcorePlayerComesBackAsASpectator) {
  open();
  world->hardcore = true;
  dieAndRespawn();
  EXPECT_EQ(world->gamemode, 3);
  EXPECT_TRUE(world->fly);
  EXPECT_EQ(app->frame, "respawn");
}

TEST_F(GameLogic, CreativeModeKeepsHealthAndFoodFull) {
  world->gamemode = 1;
  world->health = 0;
  world->food = -5;
  game->run();
  EXPECT_EQ(world->health, 20);
  EXPECT_EQ(world->food, 1000);
  EXPECT_EQ(world->dead, 0);
  world->gamemode = 0;
  world->health = 25;
  world->food = 1200;
  world->experience = -3;
  game->run();
  EXPECT_EQ(world->health, 20);
  EXPECT_EQ(world->food, 1000);
  EXPECT_EQ(world->experience, 0);
}

TEST_F(GameLogic, TheDropKeyDropsOneOrWithShiftTheWholeStack) {
  open();
  // At a stone two cells to the right: the aim is taken in the frame. (A drop thrown at the
  // player's feet would be picked up again at once: there is no pickup delay.)
  world->setFG(23, 10, "r");
  pointAt(23.5, -10.5);
  frame();
  world->setInventoryItem(0, item("dt", 5));
  platform->keyDown(LOGIC_KEY_Q);
  frame();
  platform->keyUp(LOGIC_KEY_Q);
  EXPECT_EQ(world->inventoryItem(0).get(1).asInt(), 4);
  ASSERT_EQ(world->drops.size(), 1u);
  const varnel::DropRecord drop(world->drops.get(world->drops.keys()[0]));
  EXPECT_EQ(drop.quantity(), 1);
  // Thrown from the centre of the free cell the drop key found: the last one before the stone it
  // aims at (it has flown one frame since).
  EXPECT_NEAR(drop.x(), 22.5, 1.0 / 30);
  EXPECT_NEAR(drop.y(), -10.5, 2.0 / 30);

  platform->keyDown(LOGIC_LEFT_SHIFT);
  platform->keyDown(LOGIC_KEY_Q);
  frame();
  EXPECT_TRUE(Game::isEmptyItem(world->inventoryItem(0)));
  ASSERT_EQ(world->drops.size(), 2u);
  EXPECT_EQ(varnel::DropRecord(world->drops.get(world->drops.keys()[1])).quantity(), 4);
}

TEST_F(GameLogic, TheKeysOpenTheTasksPageTheChatAndTheInventory) {
  open();
  platform->keyDown(LOGIC_KEY_R);
  frame();
  platform->keyUp(LOGIC_KEY_R);
  EXPECT_EQ(game->blackScreen->currentFrame, 6);
  EXPECT_TRUE(game->get_pawsed());
  game->blackScreen->gotoAndStop(1);

  platform->keyDown(LOGIC_KEY_T);
  frame();
  platform->keyUp(LOGIC_KEY_T);
  EXPECT_EQ(game->inventario->currentFrame, varnel::Inventory::frames.at("chat"));

  // The chat line has the focus: the inventory key is typed into it, Escape closes it.
  platform->keyDown(LOGIC_KEY_E);
  frame();
  platform->keyUp(LOGIC_KEY_E);
  EXPECT_EQ(game->inventario->currentFrame, varnel::Inventory::frames.at("chat"));
  platform->keyDown(27);
  frame();
  platform->keyUp(27);
  EXPECT_EQ(game->inventario->currentFrame, 1);
  EXPECT_FALSE(game->get_pawsed());
  platform->keyDown(LOGIC_KEY_E);  // and the inventory key opens the inventory
  frame();
  platform->keyUp(LOGIC_KEY_E);
  EXPECT_EQ(game->inventario->currentFrame, varnel::Inventory::frames.at("inventory"));
  EXPECT_TRUE(game->cantMove);
}

TEST_F(GameLogic, ASpectatorOpensWhatTakesSpectatorClicksAndNothingOutOfReach) {
  world->gamemode = 3;
  auto& table = plant(21, 12, "craft");
  auto& origin = plant(0, 0, "craft");
  // The logic step aims where the pointer was in the frame before (the drawing places it).
  pointAt(21.5, -12.5);
  game->run();
  game->mouse.rMouseD = 1;
  game->run();
  EXPECT_EQ(table.uses, 1);
  game->run();  // held, not pressed again
  EXPECT_EQ(table.uses, 1);

  // Nothing in reach: the target is a list of nulls, which names no cell (not cell (0, 0)).
  game->mouse.rMouseD = 0;
  pointAt(35.5, -12.5);
  game->run();
  game->mouse.rMouseD = 1;
  game->run();
  EXPECT_FALSE(game->closestMinableBlock);
  EXPECT_EQ(origin.uses, 0);
  EXPECT_EQ(table.uses, 1);
}

TEST_F(GameLogic, StruckMobsTransform) {
  world->mobs.set("pig1", Dyn::record({{"type", "pig"}, {"x", 3.5}, {"y", -11.0}, {"name", "Babe"}}));
  world->mobs.set("creeper1", Dyn::record({{"type", "creeper"}, {"x", 1.0}, {"y", -11.0}}));
  world->mobs.set("cow1", Dyn::record({{"type", "cow"}, {"x", 2.0}, {"y", -11.0}}));
  world->riding = "pig1";
  // A struck mob that died earlier in the step has no record left: it is skipped.
  game->runWorldLogic();  // the mobs' views, as the frame before made them
  for (const char* id : {"pig1", "creeper1", "cow1", "gone1"}) game->transformMobs[id] = true;
  game->run();
  EXPECT_TRUE(game->transformMobs.empty());
  EXPECT_FALSE(world->mobs.has("pig1"));
  EXPECT_EQ(world->riding, "");
  EXPECT_TRUE(world->mobs.get("creeper1").get("charged").asBool());
  EXPECT_FALSE(world->mobs.get("cow1").has("charged"));
  ASSERT_EQ(world->mobs.size(), 3u);
  Dyn pigman;
  for (const std::string& id : world->mobs.keys())
    if (world->mobs.get(id).get("type").asString() == "zombiepigman") pigman = world->mobs.get(id);
  ASSERT_FALSE(pigman.isNull());
  EXPECT_EQ(pigman.get("name").asString(), "Babe");
  EXPECT_EQ(pigman.get("x").asFloat(), 3.5);
}

TEST_F(GameLogic, RainFallsInThreeTriesOfCoinColumnAndSnow) {
  world->raining = 1;
  world->biomeList.assign(40, "forest");
  world->biomeList[10] = "desert";
  world->snowRegions.set(30, Dyn(true));
  game->weather.playingRainSound = true;
  game->weather.closeRains.clear();
  // The camera sits at 20.5: a draw r gives the column floor(int(700 r) / 30 + 7.9667 + 0.5).
  auto draw = [](int32_t column) { return (static_cast<double>(column) - 20.5 + 9.2 + 3.3333333333333335) * 30 / 700; };
  varnel_test::scriptRandom({
      0.4,                   // try 1: the coin fails; nothing more is drawn
      0.5, draw(15), 0.25,   // try 2: rain over column 15 (its id drawn last)
      0.9, draw(10) + 0.001  // try 3: the desert column: nothing
  });
  game->camera.x = 20.5;
  world->worldX = 20.5;
  game->inGame1();
  EXPECT_EQ(count("rain"), 1u);
  EXPECT_EQ(count("snow"), 0u);
  auto rain = game->particles.begin()->second;
  EXPECT_NEAR(rain->x, static_cast<int32_t>(draw(15) * 700) / 30.0 + 20.5 - 9.2 - 3.3333333333333335, 1e-12);
  EXPECT_EQ(rain->y, std::floor(-20 - 3.3333333333333335));

  // Over a snow region, one try in five that reaches the choice makes a snow flake.
  game->particles.clear();
  // The flake draws its id, spin, picture and speed.
  varnel_test::scriptRandom({0.6, draw(30) + 0.001, 0.3, 0.25, 0.5, 0.5, 0.5, 0.6, draw(30) + 0.001, 0.1, 0.0});
  game->inGame1();
  EXPECT_EQ(count("snow"), 1u);
  EXPECT_EQ(count("rain"), 0u);
}

TEST_F(GameLogic, RainIsHeardFromTheDropsNearThePlayerAndFadesWhenItStops) {
  loadSound("rainsound");
  quorant::Random::setSource([] { return 0.0; });  // every coin fails: no new drops
  world->raining = 1;
  game->run();
  EXPECT_TRUE(game->weather.playingRainSound);
  auto sound = quorant::AssetManager::getSound("rainsound_0");
  EXPECT_EQ(sound->get_duration(), 6.861);
  EXPECT_EQ(sound->get_volume(), 0);
  EXPECT_EQ(sound->get_loops(), 1000000);

  // Three drops right at the player: each counts fully, straight ahead.
  game->weather.closeRains = {quorant::Point(0, 0), quorant::Point(0, 0), quorant::Point(0, 0), quorant::Point(0, 0)};
  game->weather.rainVol = 0;
  game->inGame1();
  EXPECT_DOUBLE_EQ(game->weather.rainVol, 4.0 / 50 * 0.01);
  EXPECT_EQ(game->weather.rainPan, 0);
  EXPECT_EQ(game->weather.closeRains.size(), 3u);  // the oldest ages away

  // Muted, the target is silence and the volume decays by a hundredth a frame.
  app->MUTED = true;
  double before = game->weather.rainVol;
  game->inGame1();
  EXPECT_DOUBLE_EQ(game->weather.rainVol, before * 0.99);

  // Rain ends: the volume fades, then the sound stops once at 0.01 or less.
  app->MUTED = false;
  world->raining = 0;
  game->weather.rainVol = 0.0102;
  game->inGame1();
  EXPECT_TRUE(game->weather.playingRainSound);
  EXPECT_DOUBLE_EQ(sound->get_volume(), 0.0102 * 0.99);
  game->inGame1();
  EXPECT_FALSE(game->weather.playingRainSound);
  EXPECT_EQ(game->weather.rainVol, 0);
}

TEST_F(GameLogic, OldRainDropsAgeAwayToFifty) {
  quorant::Random::setSource([] { return 0.0; });
  world->raining = 1;
  game->weather.closeRains.assign(80, quorant::Point(1, 1));
  world->tick = 5;
  game->inGame1();
  EXPECT_EQ(game->weather.closeRains.size(), 50u);
  world->tick = 10;
  game->inGame1();
  EXPECT_EQ(game->weather.closeRains.size(), 48u);  // one oldest, and one more on every tenth tick
}

}  // namespace
