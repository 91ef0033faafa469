// The world camera with its shake, the layout after a resize, and positional sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "globalsave/GlobalSave.hpp"
#include "quorant/Entity.hpp"
#include "quorant/ImageVector.hpp"
#include "src/app/GameFixture.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;

class GameCamera : public varnel_test::GameFixture {};

TEST_F(GameCamera, TheCameraSitsOnThePlayerAndShakesAfterAHit) {
  struct Case {
    int32_t tilter, tick;
    int32_t tilterAfter;
    double dx, dy;
  };
  // Ticks 10 and 11 both halve to 5 in whole numbers, so the first two rows share the same angle.
  // The shake is 10 pixels at 30 pixels per block, hence the division by 3: sin(8) / 3 is about
  // 0.3298. A running shake counts up by one per call and returns to 0 from 4; zero and negative
  // values stay as they are.
  const std::vector<Case> cases{
      {1, 10, 2, 0.32978608220779393, -0.048500011269537846},  // k = 5: sin(8) and cos(8) of 10 pixels
      {3, 11, 4, std::sin(8.0) / 3, std::cos(8.0) / 3},          // every second tick changes direction
      {4, 10, 0, 0, 0},                                           // the shake ends by itself
      {0, 10, 0, 0, 0},
      {-2, 10, -2, 0, 0},
  };
  // With the player at the origin, the camera's position is the shake offset alone.
  world->worldX = 0;
  world->worldY = 0;
  for (const Case& c : cases) {
    game->screenTilter = c.tilter;
    world->tick = c.tick;
    game->zoom = 30;
    game->resetCamera();
    EXPECT_EQ(game->screenTilter, c.tilterAfter) << c.tilter;
    EXPECT_EQ(game->camera.x, c.dx) << c.tilter;
    EXPECT_EQ(game->camera.y, c.dy) << c.tilter;
  }
}

TEST_F(GameCamera, TheDragonsEndingHoldsTheCamera) {
  // ENDING holds the id of a mob, and that mob is present as an enderdragon. While this lasts,
  // resetCamera must leave both the camera and the shake counter alone; otherwise the 1 would
  // become 2, as in the test above.
  game->ENDING = "dragon7";
  world->mobs.set("dragon7", Dyn::record({{"type", "enderdragon"}}));
  game->camera = quorant::Point(1, 2);
  game->screenTilter = 1;
  game->resetCamera();
  EXPECT_EQ(game->camera.x, 1);
  EXPECT_EQ(game->screenTilter, 1);
  // Outside the End the ending is forgotten at the next logic step.
  game->inGame1();
  EXPECT_FALSE(game->ENDING.has_value());
}

TEST_F(GameCamera, AResizeLaysOutTheTouchControlsForTheScene) {
  struct Case {
    int32_t w, h;
    double scale, padX, padY, buttonX, button1, button2, button3;
  };
  // The pad's formula puts it 10 pixels above the bottom edge plus its half size.
  for (Case c : {Case{552, 414, 1, 60, 354, 442, 279, 324, 369}, {1104, 828, 2, 110, 718, 894, 591, 670, 749}}) {
    auto scene = quorant::makeRef<quorant::Scene>(c.w, c.h);
    // Constructing the game is enough to lay out the controls; no resize call is needed first.
    auto g = std::make_shared<Game>(makeWorld(), scene);
    EXPECT_EQ(g->tutorialTouch.touchScale, c.scale);
    // At 1104 by 828 the scale is 2 and the pad's half size 100, so its centre lies 110 from the
    // left and at 828 - 110 = 718 from the top.
    EXPECT_EQ(g->tutorialTouch.touchPadPosition.x, c.padX);
    EXPECT_EQ(g->tutorialTouch.touchPadPosition.y, c.padY);
    EXPECT_EQ(g->tutorialTouch.touchButtonPosition1.x, c.buttonX);
    EXPECT_EQ(g->tutorialTouch.touchButtonPosition3.x, c.buttonX);
    EXPECT_EQ(g->tutorialTouch.touchButtonPosition1.y, c.button1);
    EXPECT_EQ(g->tutorialTouch.touchButtonPosition2.y, c.button2);
    EXPECT_EQ(g->tutorialTouch.touchButtonPosition3.y, c.button3);
    EXPECT_EQ(g->worldView.vectorRenderer->width, static_cast<uint32_t>(c.w));
    // The vector layer's unit quad covers the scene.
    EXPECT_EQ(g->worldView.vectorEntity->transform.values[0], c.w);
    // Entry 0 of the matrix is the width and entry 12 the horizontal shift: a quad centred on the
    // origin must move by half the width, 276 for a scene of 552.
    EXPECT_EQ(g->worldView.vectorEntity->transform.values[12], c.w / 2.0);
  }
}

class GameSounds : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    loadSound("stone");
    // A draw of 0.5 lies midway between the lowest and highest pitch, so tests that don't script
    // their own draws get a steady speed.
    quorant::Random::setSource([] { return 0.5; });
  }
};

TEST_F(GameSounds, VolumeFallsWithDistanceAndDepth) {
  struct Case {
    double dx, dy;
    int32_t deepness, soundVol;
    double volume;  // 0: nothing plays
  };
  // Volume drops by 0.075 per block of straight distance: (3, 4) is 5 blocks away and gives 1 -
  // 0.375 = 0.625. At 13.30 blocks 0.0025 is left and still plays, while 13.31 would leave 0.00175
  // and is dropped. Each level of deepness takes off 0.1, so 3 gives 0.7 and 10 gives silence.
  const std::vector<Case> cases{
      {0, 0, 0, 100, 1},         {13.30, 0, 0, 100, 0.0025}, {0, 13.31, 0, 100, 0},
      {3, 4, 0, 100, 0.625},     {0, 0, 3, 100, 0.7},        {0, 0, 10, 100, 0},
      {0, 0, 0, 50, 0.5},        {0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    game->deepness = c.deepness;
    varnel::GlobalSave::soundVol = c.soundVol;
    auto sound = game->requestSound("stone", c.dx, c.dy);
    // An inaudible request returns null, not a sound at volume 0, so callers have to check the
    // result.
    if (c.volume == 0) {
      EXPECT_EQ(sound, nullptr) << c.dx << " " << c.dy;
      continue;
    }
    ASSERT_NE(sound, nullptr) << c.dx;
    EXPECT_NEAR(sound->get_volume(), c.volume, 1e-12) << c.dx << " " << c.dy;
  }
  // A factor above 1 passes through.
  game->deepness = 0;
  varnel::GlobalSave::soundVol = 100;
  EXPECT_EQ(game->requestSound("stone", 0, 0, 2.5)->get_volume(), 2.5);
}

TEST_F(GameSounds, PanFollowsTheOffset) {
  // Pan grows in step with the horizontal offset and is full at 6.67 blocks: 3.33 gives 0.5, and
  // 10 is held at 1.
  for (auto [dx, pan] : {std::pair{6.666666666666667, 1.0}, {10.0, 1.0}, {-10.0, -1.0}, {3.333333333333333, 0.5},
                         {0.0, 0.0}}) {
    EXPECT_DOUBLE_EQ(Game::getPanToPlayer(dx), pan) << dx;
    EXPECT_DOUBLE_EQ(game->requestSound("stone", dx, 0, 100)->get_pan(), pan) << dx;
  }
}

TEST_F(GameSounds, RequestsRotateThroughTheFiveCopies) {
  std::vector<std::shared_ptr<quorant::Sound>> played;
  // The sixth request wraps round to copy 0, which makes copy 1 the next in turn.
  for (int i = 0; i < 6; ++i) played.push_back(game->requestSound("stone"));
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(played[static_cast<size_t>(i)], quorant::AssetManager::getSound(quorant::cat("stone_", i)));
  EXPECT_EQ(played[5], played[0]);
  // Inaudible and muted requests leave the rotation where it is.
  EXPECT_EQ(game->requestSound("stone", 50, 0), nullptr);
  app->MUTED = true;
  EXPECT_EQ(game->requestSound("stone"), nullptr);
  app->MUTED = false;
  // Had the two refused requests moved the rotation, this would be copy 3.
  EXPECT_EQ(game->requestSound("stone"), played[1]);
  // A new world starts every name at copy 0 again.
  EXPECT_EQ(makeGame(makeWorld())->requestSound("stone"), played[0]);
}

TEST_F(GameSounds, PitchVariesByUpToATenthOfAnOctave) {
  // One value is used per request: 1.0 gives the highest pitch and 0.0 the lowest, which also
  // multiplies the base speed of 2. The third request uses up 0.25, but its spread of 0 leaves the
  // speed at 1.5.
  varnel_test::scriptRandom({1.0, 0.0, 0.25});
  EXPECT_DOUBLE_EQ(game->requestSound("stone", 0, 0, 1, 1)->get_speed(), std::pow(2.0, 0.1));
  EXPECT_DOUBLE_EQ(game->requestSound("stone", 0, 0, 1, 1, 2)->get_speed(), 2 * std::pow(2.0, -0.1));
  // Without a spread the draw is made all the same.
  EXPECT_DOUBLE_EQ(game->requestSound("stone", 0, 0, 1, 0, 1.5)->get_speed(), 1.5);
}

TEST_F(GameSounds, AMissingSoundIsReportedWithTheCopyItWouldHavePlayed) {
  EXPECT_EQ(game->requestSound("nosuchsound"), nullptr);
  EXPECT_TRUE(varnel_test::traced("Warning: Could not find sound 'nosuchsound_0'"));
  // The rotation advances even when the sound is not found, so the second warning names copy 1.
  EXPECT_EQ(game->requestSound("nosuchsound"), nullptr);
  EXPECT_TRUE(varnel_test::traced("Warning: Could not find sound 'nosuchsound_1'"));
}

TEST_F(GameSounds, BlockSoundsPlayThroughTheRequest) {
  world->setFG(3, 12, "r");
  game->blockSound(3, 12, 0, 0);
  // The carousel holds the index of the copy last played, 0 after a first request.
  EXPECT_EQ(game->soundCarousel.at("stone"), 0);
  world->setFG(3, 13, "air");
  game->blockSound(3, 13, 0, 0);
  // Air has no sound, so no request is made and stone remains the only name in the carousel.
  EXPECT_EQ(game->soundCarousel.size(), 1u);
}

}  // namespace
