// The player's state: the defaults of its World and Game fields, the game mode, riding, the hit
// box, and the colour of bred young.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/app/GameFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

// Sets fields of the fixture's `world` and `game` by hand, calls one method of the game or the
// player, and checks the answer. The fixture class adds nothing of its own. Steps within a test
// build on the state left by the step before, so in the flight and riding tests their order
// matters.
class PlayerState : public varnel_test::GameFixture {};

TEST_F(PlayerState, AFreshWorldAndGameStartFromTheDefaults) {
  // Built apart from the fixture's own `world`, so nothing the fixture sets up can pass for a
  // default.
  varnel::World fresh;
  EXPECT_EQ(fresh.air, 11);
  EXPECT_EQ(fresh.health, 20);
  EXPECT_EQ(fresh.food, 1000);
  EXPECT_EQ(fresh.experience, 0);
  EXPECT_EQ(fresh.gamemode, 0);
  EXPECT_FALSE(fresh.fly);
  EXPECT_EQ(fresh.worldX, 500.0);
  EXPECT_EQ(fresh.worldY, 120.0);
  EXPECT_EQ(fresh.difficulty, "normal");
  EXPECT_EQ(fresh.riding, "");
  EXPECT_EQ(fresh.dead, 0);
  EXPECT_EQ(fresh.effects.size(), 0u);
  ASSERT_EQ(fresh.armors.size(), 4u);
  for (int32_t i = 0; i < 4; ++i) {
    Dyn piece = fresh.armors.get(i);
    EXPECT_EQ(piece.get(0).asString(), "air");
    EXPECT_EQ(piece.get(1).asInt(), 0);
    EXPECT_TRUE(piece.get(2).isKeyed());
  }
  ASSERT_EQ(fresh.inventoryList.size(), 45u);
  for (int32_t i = 0; i < 45; ++i) EXPECT_TRUE(varnel::Game::isEmptyItem(fresh.inventoryList.get(i))) << i;
  ASSERT_TRUE(fresh.player);
  EXPECT_EQ(fresh.player->entityType, "mob");
  EXPECT_EQ(fresh.player->id, "char");

  EXPECT_EQ(game->reach, 4);
  EXPECT_EQ(game->gCMTimer, 15);
  // -1 means no item is in use; 0 already counts as use, as UsingAnItemCountsAsSneaking checks.
  EXPECT_EQ(game->itemUse.itemUseAnimationTimer, -1);
  EXPECT_EQ(game->itemUse.itemUseAnimationSelectedItem, -1);
  EXPECT_EQ(game->model.characterXScale, 1);
  EXPECT_FALSE(game->model.hurtAnimation);
  EXPECT_EQ(game->screenTilter, 0);
  EXPECT_FALSE(game->portalling);
  EXPECT_FALSE(game->ENDING.has_value());
  EXPECT_EQ(game->tables.effectData.size(), 14u);
  EXPECT_EQ(game->hud.effectIcons.size(), 0u);
}

TEST_F(PlayerState, TheGameModeDecidesFlight) {
  game->setGamemode(3);
  EXPECT_TRUE(world->fly);
  game->setGamemode(1);  // creative keeps what it had
  EXPECT_EQ(world->gamemode, 1);
  EXPECT_TRUE(world->fly);
  game->setGamemode(0);
  EXPECT_FALSE(world->fly);
  // Mode 0 has just cleared the flag, so it is raised again to give mode 2 something to clear.
  world->fly = true;
  game->setGamemode(2);
  EXPECT_FALSE(world->fly);
}

TEST_F(PlayerState, RidingNeedsTheRiddenThingToExist) {
  EXPECT_FALSE(game->isRiding());
  world->riding = "raft7";
  EXPECT_FALSE(game->isRiding());  // a dangling id
  // A raft placed this frame has its record but no view yet.
  world->rafts.set("raft7", Dyn::array({Dyn("raft"), Dyn(3.0), Dyn(-4.0)}));
  EXPECT_TRUE(game->isRiding());
  world->rafts.remove("raft7");
  world->riding = "cart2";
  world->carts.set("cart2", Dyn::record());
  EXPECT_TRUE(game->isRiding());
  world->riding = "pig3";
  world->mobs.set("pig3", Dyn::record({{"type", "pig"}}));
  EXPECT_TRUE(game->isRiding());
  world->riding = "view9";
  // A bare `true` is enough here: the id only has to be present in the map, whatever is stored
  // under it.
  world->entities.set("view9", Dyn(true));
  EXPECT_TRUE(game->isRiding());
}

TEST_F(PlayerState, UsingAnItemCountsAsSneaking) {
  EXPECT_FALSE(game->sneakingOrUsingItem());
  game->itemUse.itemUseAnimationTimer = 0;
  EXPECT_TRUE(game->sneakingOrUsingItem());
  game->itemUse.itemUseAnimationTimer = -1;
  game->movement.sneaking = true;
  EXPECT_TRUE(game->sneakingOrUsingItem());
}

TEST_F(PlayerState, TheHitBoxStandsOnTheFeet) {
  world->worldX = 10;
  world->worldY = -50;
  const quorant::Rectangle& hit = world->player->get_hit();
  // The box is centred on worldX and ends at worldY: 10 - 0.7272 = 9.2728, twice 0.7272 is the
  // width 1.4544, and -50 - 1.9998 = -51.9998 is the top, since y grows downward.
  EXPECT_EQ(hit.x, 9.2728);
  EXPECT_EQ(hit.y, -51.9998);
  EXPECT_EQ(hit.get_width(), 1.4544);
  EXPECT_EQ(hit.get_height(), 1.9998);
  world->worldX = 0;
  EXPECT_EQ(world->player->get_hit().x, -0.7272);
}

TEST_F(PlayerState, BredColoursMixOnlyByTheFirstParentsTable) {
  struct Case {
    const char* a;
    const char* b;
    double draw;
    const char* young;
  };
  // Black with white gives gray, but white with black has no mix, so the draw picks a parent: 0.2
  // the first, 0.7 the second. The mixed pairs use 0.9, which would give the second parent if the
  // draw decided.
  const std::vector<Case> cases{
      {"red", "blue", 0.9, "purple"},   {"blue", "red", 0.9, "purple"},  {"black", "white", 0.9, "gray"},
      {"white", "black", 0.2, "white"}, {"white", "black", 0.7, "black"}, {"green", "green", 0.7, "green"},
      {"nocolour", "black", 0.7, "black"},
  };
  for (const Case& c : cases) {
    varnel_test::fixRandom(c.draw);
    EXPECT_EQ(game->pickCombinedColor(c.a, c.b), c.young) << c.a << " + " << c.b;
  }
}

}  // namespace
