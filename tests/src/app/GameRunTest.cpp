// A hand-made world entered through the application and run headless for 500 frames: rain, an
// achievement, the inventory key, a trip to the Nether and back, the pause.
#include <gtest/gtest.h>

#include "inventory/Inventory.hpp"
#include "particles/Particle_Rain.hpp"
#include "renderers/Textures.hpp"
#include "src/app/GameFixture.hpp"

namespace {

using quorant::Dyn;

class GameRun : public varnel_test::GameFixture {};

TEST_F(GameRun, AHandMadeWorldRunsFiveHundredFrames) {
  // The application holds its frames back while the block atlas loads: it is loaded by now.
  ASSERT_EQ(varnel::Textures::state, varnel::TextureLoadingState::DONE);
  world->raining = 1;
  world->biomeList.assign(40, "forest");
  open();
  int stillFrames = 0;  // frames in which the world did not tick
  size_t dropsBeforeLastFrame = 0;
  for (int frame = 1; frame <= 500; ++frame) {
    if (frame == 500) {
      for (const auto& [id, particle] : game->particles)
        if (dynamic_cast<varnel::Particle_Rain*>(particle.get())) ++dropsBeforeLastFrame;
    }
    if (frame == 100) game->unlockAchieve(0);
    if (frame == 150 || frame == 160) platform->keyDown('e');
    if (frame == 151 || frame == 161) platform->keyUp('e');
    if (frame == 200 || frame == 300) game->usePortalNether();
    if (frame == 400) game->set_pawsed(true);
    if (frame == 420) game->set_pawsed(false);
    int32_t tick = world->tick;
    platform->frame();
    if (world->tick == tick) ++stillFrames;
    ASSERT_EQ(app->frame, "game") << frame;
  }
  // The first visit of the Nether generated it in one slice and finished it in the next frame,
  // both without a world tick, and the 20 paused frames stood still.
  EXPECT_EQ(stillFrames, 22);
  EXPECT_EQ(world->sceneNum, 1);
  EXPECT_EQ(world->worldX, 20.5);  // back at the portal
  EXPECT_EQ(game->camera.x, 20.5);
  EXPECT_EQ(game->inventario->currentFrame, 1);  // opened and closed again
  EXPECT_EQ(game->hud.achievementsEntityFrame, 1);   // shown and over
  // Opening the inventory unlocked its achievement.
  EXPECT_EQ(medals, (std::vector<std::string>{"Mine Wood", "Open Inventory"}));
  EXPECT_TRUE(game->weather.playingRainSound);
  // The weather step keeps the heard drops to 50; the drops that land in the frame's particle
  // pass, after it, add theirs (at most the drops then falling, and the three just made).
  EXPECT_LE(game->weather.closeRains.size(), 50u + dropsBeforeLastFrame + 3);
  EXPECT_GT(game->particles.size(), 0u);
  EXPECT_FALSE(world->getSaveData("scene2").isNull());
}

}  // namespace
