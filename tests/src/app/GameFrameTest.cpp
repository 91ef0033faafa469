// The world screen's frame: the order of its steps on the three roads (loading, generating,
// playing), paused or not; deferred tasks; the pointer's cell; the world camera; the pause and
// screenshot pages; the Scavenger Hunt start.
#include <gtest/gtest.h>

#include <cmath>

#include "inventory/Inventory.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "screens/Menu_Pause.hpp"
#include "src/app/GameFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;

class GameFrame : public varnel_test::GameFixture {
 protected:
  // Where the world camera transform puts a point of world units.
  static quorant::Point place(const quorant::Matrix4& m, double x, double y) {
    quorant::Vector3 v(x, y, 0);
    m.apply(v);
    return quorant::Point(v.x, v.y);
  }
};

const std::vector<std::string> FRAME_LOGIC_STEPS = {
    "inGame",        "tick",         "hotbar",           "onCertainInterval",   "manageEffects",
    "clamp",         "actionKeys",   "cantMove",         "pointer",             "mineAndPlaceCode",
    "transformMobs", "doPlayerLogic", "runBlockEventsFrame", "runWorldLogic",   "rain",
    "calculateDarkness", "skins",    "heldButtons"};
const std::vector<std::string> FRAME_DRAWING_STEPS = {
    "renderPlayer", "renderSky",   "renderWorld",  "entityPools", "runParticles",  "vectorEntity",
    "worldGradientEntity", "renderSelector", "renderReticle", "selection", "lighting", "clouds",
    "vignette",     "console",     "renderTutorial", "renderHUD", "volumeAndClose", "renderAchievementMessage",
    "renderEffectIcons", "renderBossBar", "renderSign", "inventario", "blackScreen"};

std::vector<std::string> frameSteps(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(GameFrame, ANormalFrameRunsTheLogicStepThenEveryDrawStepInOrder) {
  recordSteps();
  game->run();
  EXPECT_EQ(steps, frameSteps(FRAME_LOGIC_STEPS, FRAME_DRAWING_STEPS));
  EXPECT_EQ(world->tick, 1);
  // The first logic step put the camera on the player.
  EXPECT_EQ(game->camera.x, 20.5);
  EXPECT_EQ(game->camera.y, -10);
}

TEST_F(GameFrame, APausedFrameDrawsEverythingButChangesNothingOfTheWorld) {
  game->set_pawsed(true);
  recordSteps();
  game->run();
  EXPECT_EQ(steps, frameSteps({"inGame", "paused", "heldButtons"}, FRAME_DRAWING_STEPS));
  EXPECT_EQ(world->tick, 0);
  EXPECT_EQ(game->camera.x, 20.5);  // the camera still follows
}

TEST_F(GameFrame, WhileLoadingOrGeneratingOnlyTheWaitingPageShows) {
  world->loadingWorld = true;
  recordSteps();
  game->run();
  EXPECT_EQ(steps, std::vector<std::string>{"loading"});
  EXPECT_EQ(game->blackScreen->currentFrame, 2);
  EXPECT_EQ(game->blackScreen->status, "Loading world...");
  EXPECT_EQ(game->blackScreen->loadingBar, 1);
  EXPECT_EQ(world->tick, 0);

  world->loadingWorld = false;
  game->worldGen.generateNether = true;
  steps.clear();
  game->run();
  EXPECT_EQ(steps, std::vector<std::string>{"ef2"});
  EXPECT_EQ(game->blackScreen->currentFrame, 2);
  EXPECT_EQ(world->tick, 0);

  // The first playing frame takes the waiting page away.
  game->worldGen.generateNether = false;
  game->worldGen.generatingWorld = 0;
  game->worldGen.making = false;
  game->blackScreen->loadingBar = 0;
  steps.clear();
  game->run();
  EXPECT_EQ(game->blackScreen->currentFrame, 1);
  EXPECT_EQ(steps.front(), "inGame");
}

TEST_F(GameFrame, ATaskQueuedByATaskRunsInTheSamePass) {
  std::vector<int> ran;
  game->endOfFrameTasks.push_back([&] {
    ran.push_back(1);
    game->endOfFrameTasks.push_back([&] { ran.push_back(2); });
  });
  game->endOfFrameTasks.push_back([&] { ran.push_back(3); });
  game->run();
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 2}));
  EXPECT_TRUE(game->endOfFrameTasks.empty());
  game->run();
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(GameFrame, ZoomNeverDrawsBelowTheMinimum) {
  for (auto [given, drawn] : {std::pair{0.02, 0.033}, {0.033, 0.033}, {0.034, 0.034}, {30.0, 30.0}}) {
    game->zoom = given;
    game->run();
    EXPECT_EQ(game->zoom, drawn) << given;
  }
}

TEST_F(GameFrame, ThePointerSelectsTheCellUnderItUnlessPaused) {
  struct Case {
    double worldX, worldY;
    double cellX, cellY;
  };
  game->zoom = 10;
  world->gamemode = 3;  // a still spectator inside the stone: no push out, no fall
  for (Case c : {Case{3.7, -5.2, 3, 5}, {-0.2, 0.3, -1, -1}, {0, 0, 0, 0}}) {
    // The camera sits on the player; the pointer is placed so that it points at (worldX, worldY).
    world->worldX = 0;
    world->worldY = 0;
    app->mouse = quorant::Point(276 + c.worldX * 10, 207 + c.worldY * 10);
    game->run();
    EXPECT_NEAR(game->mouseWorldPosition.x, c.worldX, 1e-9);
    EXPECT_NEAR(game->mouseWorldPosition.y, c.worldY, 1e-9);
    EXPECT_EQ(game->selectedBlockPoint.x, c.cellX);
    EXPECT_EQ(game->selectedBlockPoint.y, c.cellY);
  }
  game->set_pawsed(true);
  app->mouse = quorant::Point(276 + 30, 207 - 30);
  game->run();
  EXPECT_NEAR(game->mouseWorldPosition.x, 3, 1e-9);
  EXPECT_EQ(game->selectedBlockPoint.x, 0);
  EXPECT_EQ(game->selectedBlockPoint.y, 0);
}

TEST_F(GameFrame, TheSelectedBlockHearsThePointerComeAndGoWithinReach) {
  // The player stands at (20.5, -10): cell (20, 10), reach measured from (20, 11).
  auto& near = plant(21, 12);
  auto& far = plant(30, 12);
  pointAt(21.5, -12.5);
  game->run();
  EXPECT_EQ(game->selectedBlockPoint.x, 21);
  EXPECT_TRUE(game->canReach);
  EXPECT_EQ(near.overs, 1);
  game->run();  // nothing changes: nothing fires
  EXPECT_EQ(near.overs, 1);
  EXPECT_EQ(near.outs, 0);

  // To a cell out of reach: the old one hears the pointer go, the new one nothing.
  pointAt(30.5, -12.5);
  game->run();
  EXPECT_EQ(near.outs, 1);
  EXPECT_FALSE(game->canReach);
  EXPECT_EQ(far.overs, 0);

  // Walking up to it under a still pointer brings it into reach, and walking away out of it.
  world->worldX = 27.5;
  pointAt(30.5, -12.5);
  game->run();
  EXPECT_TRUE(game->canReach);
  EXPECT_EQ(far.overs, 1);
  game->run();
  EXPECT_EQ(far.overs, 1);
  world->worldX = 20.5;
  pointAt(30.5, -12.5);
  game->run();
  EXPECT_FALSE(game->canReach);
  EXPECT_EQ(far.outs, 1);
  EXPECT_EQ(near.outs, 1);
}

TEST_F(GameFrame, TheWorldCameraSnapsToWholePixels) {
  game->camera = quorant::Point(0.51, 0);
  game->zoom = 30;
  quorant::Matrix4 m;
  game->worldCamera().apply(m, std::nullopt, 552, 414);
  // floor(-0.51 x 30) / 30 = -16 / 30, not -0.51.
  EXPECT_DOUBLE_EQ(place(m, 0, 0).x, -16 + 276);
  EXPECT_DOUBLE_EQ(place(m, 1, 1).y, 30 + 207);

  // A pool scales its quads first, then the camera places them; an empty pool is not drawn.
  auto entity = quorant::makeRef<quorant::QuadPoolEntity>();
  varnel::EntityPool pool("things", entity, 0.5);
  quorant::Scene target(200, 100);
  pool.renderTo(game->worldCamera(), target);
  EXPECT_TRUE(target.get_renderQueue().empty());
  entity->addQuad(quorant::Vector3(0, 0, 0), quorant::Point(0, 0), quorant::Point(1, 1));
  pool.renderTo(game->worldCamera(), target);
  ASSERT_EQ(target.get_renderQueue().size(), 1u);
  EXPECT_DOUBLE_EQ(place(entity->transform, 2, 0).x, (1 - 16.0 / 30) * 30 + 100);
}

TEST_F(GameFrame, AScreenshotWaitsForTheFramesOwnPageAndLeavesTheGamePaused) {
  game->takeScreenshot = true;
  game->blackScreen->gotoAndStop(3);
  game->run();
  EXPECT_TRUE(game->takeScreenshot);  // a pause page is open: wait
  game->blackScreen->gotoAndStop(1);
  game->run();
  EXPECT_FALSE(game->takeScreenshot);
  EXPECT_TRUE(game->get_pawsed());
  EXPECT_EQ(game->blackScreen->currentFrame, 7);
  EXPECT_TRUE(game->blackScreen->screenshot);
}

TEST_F(GameFrame, APauseRequestOpensThePausePageAtTheEndOfTheNextFrame) {
  game->openPauseMenu();
  EXPECT_EQ(game->blackScreen->currentFrame, 1);
  game->run();
  EXPECT_EQ(game->blackScreen->currentFrame, 3);
  EXPECT_FALSE(game->showPauseScreenOnNextFrame);
  // A request that is no longer paused by then opens nothing.
  game->blackScreen->gotoAndStop(1);
  game->showPauseScreenOnNextFrame = true;
  game->run();
  EXPECT_EQ(game->blackScreen->currentFrame, 1);
  EXPECT_FALSE(game->showPauseScreenOnNextFrame);
}

TEST_F(GameFrame, AScavengerHuntGameCannotStayPausedAfterItsStart) {
  Game::Options options;
  options.scavenger = true;
  game = makeGame(world, options);
  EXPECT_TRUE(game->get_pawsed());
  game->run();  // the HUD is built; the start (without a length yet) ends at once
  EXPECT_TRUE(game->scavengerView.scavengerItemsEntity);
  EXPECT_TRUE(game->scavengerView.scavengerStartAnimationEnded);
  EXPECT_EQ(world->tick, 1);  // the frame that ended the start already ran the world
  game->set_pawsed(true);
  game->run();
  EXPECT_FALSE(game->get_pawsed());
  EXPECT_EQ(world->tick, 2);
}

TEST_F(GameFrame, TheGoTextShrinksOverHalfASecondAfterTheStart) {
  Game::Options options;
  options.scavenger = true;
  game = makeGame(world, options);
  game->scavengerView.scavengerItemsEntity = quorant::makeRef<varnel::QuadPoolEntity_MatrixState>();
  game->scavengerView.scavengerStartAnimationEnded = true;
  game->scavengerView.scavengerStartAnimationEndTime = Game::wallClockMillis() - 250;
  game->run();
  EXPECT_NEAR(game->scavengerView.secondsSinceEndOfAnimation, 0.25, 0.05);
  auto text = varnel::TextCache::entityCache.find("scavengerAnimationCountdown");
  ASSERT_NE(text, varnel::TextCache::entityCache.end());
  // k = 16 - 16 x the engine's entering smoother of 4 s^2, 1 - (1 - x)^3: 6.75 at a quarter
  // second, falling to 0 at half a second.
  double s = game->scavengerView.secondsSinceEndOfAnimation;
  double k = 16 - 16 * (1 - std::pow(1 - std::min(4 * s * s, 1.0), 3));
  EXPECT_NEAR(text->second.entity->transform.values[0], k, 1e-9);
  EXPECT_EQ(text->second.entity->layer, 16);
  EXPECT_EQ(varnel::TextCache::entityCache.at("scavengerAnimationCountdownShadow").entity->layer, 15);
}

}  // namespace
