// Achievements: unlocking, the medal names handed on, and the message panel's frames.
#include <gtest/gtest.h>

#include "quorant/Vector3.hpp"
#include "src/app/GameFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;

// Adds two ways to look at the drawn panel, so that the tests can check its place and texts
// without rendering pixels.
class GameAchievements : public varnel_test::GameFixture {
 protected:
  // Where the panel's unit quad lands in the scene: its top-left and bottom-right corners.
  std::pair<quorant::Point, quorant::Point> panelCorners() const {
    const quorant::Matrix4& m = game->hud.achievementsEntity->transform;
    // The quad is one unit wide around the origin, so its corners lie at half a unit. apply
    // changes the vector in place.
    quorant::Vector3 a(-0.5, -0.5, 0), b(0.5, 0.5, 0);
    m.apply(a);
    m.apply(b);
    return {quorant::Point(a.x, a.y), quorant::Point(b.x, b.y)};
  }
  // Reads the static text cache, so call it after renderAchievementMessage has drawn the frame in
  // question.
  std::string cachedText(const char* key) const { return varnel::TextCache::entityCache.at(key).entity->text; }
};

TEST_F(GameAchievements, AFirstUnlockMarksTheWorldShowsThePanelAndPassesTheMedal) {
  game->unlockAchieve(0);
  EXPECT_EQ(world->achieve.get(0).asInt(), 1);
  // An unlock sets the counter to 2, the first visible frame; 1 is the resting value at which
  // nothing is drawn.
  EXPECT_EQ(game->hud.achievementsEntityFrame, 2);
  EXPECT_EQ(game->hud.achievementMessage, "Mine a block of wood");
  EXPECT_EQ(medals, std::vector<std::string>{"Mine Wood"});

  game->renderAchievementMessage();
  EXPECT_EQ(cachedText("achievementsTitle"), "Achievement get!");
  EXPECT_EQ(cachedText("achievementsMessage"), "Mine a block of wood");
  auto [topLeft, bottomRight] = panelCorners();
  EXPECT_DOUBLE_EQ(topLeft.x, 5);
  EXPECT_DOUBLE_EQ(topLeft.y, 5);
  EXPECT_DOUBLE_EQ(bottomRight.x, 233);
  EXPECT_DOUBLE_EQ(bottomRight.y, 56.6);
  EXPECT_EQ(game->hud.achievementsEntity->layer, 7);
}

TEST_F(GameAchievements, EveryUnlockedMedalIsPassedInOrderAndOnlyWithoutCheats) {
  // These two are set directly, without an unlock, so no medal has been passed for them yet.
  // Unlocking 5 then hands on 0, 2 and 5, in order of id.
  world->achieve.set(0, Dyn(1));
  world->achieve.set(2, Dyn(1));
  game->unlockAchieve(5);
  EXPECT_EQ(medals, (std::vector<std::string>{"Mine Wood", "Open Inventory", "Stone Pickaxe"}));
  // An id already unlocked shows nothing new; the medals are offered again (the record keeps them once).
  game->hud.achievementsEntityFrame = 50;
  // The counter was moved to 50 because a restarted panel would show as a jump back to 2.
  game->unlockAchieve(5);
  EXPECT_EQ(game->hud.achievementsEntityFrame, 50);

  struct Case {
    std::optional<bool> cheats;  // none: not decided
    int32_t gamemode;
    bool recorded, medal;
  };
  // Recording depends on the game mode alone: 0 and 2 record, 1 and 3 do not. A medal also needs
  // cheats to be known to be off, so an undecided value withholds it just as true does.
  const std::vector<Case> cases{
      {true, 0, true, false},  {std::nullopt, 0, true, false},
      {false, 2, true, true},  // adventure works as survival
      {false, 1, false, false}, {false, 3, false, false},
  };
  for (const Case& c : cases) {
    auto w = makeWorld();
    w->cheats = c.cheats;
    w->gamemode = c.gamemode;
    auto g = makeGame(w);
    // app outlives the rows, so medals noted as unlocked by one row would affect the next; world
    // and game are made anew.
    app->ngMedalsUnlocked.clear();
    medals.clear();
    g->unlockAchieve(10);
    // Comparing two booleans checks both directions: the id must be set when expected and unset
    // otherwise.
    EXPECT_EQ(w->achieve.get(10).asInt() == 1, c.recorded) << c.cheats.value_or(-1) << " " << c.gamemode;
    EXPECT_EQ(g->hud.achievementsEntityFrame == 2, c.recorded) << c.cheats.value_or(-1) << " " << c.gamemode;
    EXPECT_EQ(medals == std::vector<std::string>{"Grow Tree"}, c.medal) << c.cheats.value_or(-1) << " " << c.gamemode;
  }
}

TEST_F(GameAchievements, ThePanelShowsLargeThenSmallFor199Frames) {
  game->unlockAchieve(3);
  int drawn = 0;
  // The counter runs from 2 to 200 inclusive, which makes 199 draws; the draw at 200 puts it back
  // to 1. The large panel lasts through frame 119 and the small one starts at 120.
  for (int frame = 2; frame <= 200; ++frame) {
    ASSERT_EQ(game->hud.achievementsEntityFrame, frame);
    game->renderAchievementMessage();
    ++drawn;
    if (frame == 119) {
      EXPECT_EQ(cachedText("achievementsTitle"), "Achievement get!");
    }
    if (frame == 120) {
      EXPECT_EQ(cachedText("achievementsTitle"), "Press R for tasks");
      auto [topLeft, bottomRight] = panelCorners();
      // The small panel is 180 wide, from 7 to 187, against 228 for the large one, from 5 to 233.
      EXPECT_DOUBLE_EQ(topLeft.x, 7);
      EXPECT_DOUBLE_EQ(bottomRight.x, 187);
      EXPECT_DOUBLE_EQ(bottomRight.y, 34.6);
    }
  }
  EXPECT_EQ(drawn, 199);
  EXPECT_EQ(game->hud.achievementsEntityFrame, 1);
  // At rest a further call must not move the counter, or the panel would come back by itself.
  game->renderAchievementMessage();
  EXPECT_EQ(game->hud.achievementsEntityFrame, 1);

  // A new achievement while the small panel shows starts over with the large one.
  game->unlockAchieve(4);
  // 130 draws take the counter from 2 to 132, past the change to the small panel at 120.
  for (int i = 0; i < 130; ++i) game->renderAchievementMessage();
  game->unlockAchieve(7);
  EXPECT_EQ(game->hud.achievementsEntityFrame, 2);
  game->renderAchievementMessage();
  EXPECT_EQ(cachedText("achievementsMessage"), "Make a furnace");
}

TEST_F(GameAchievements, TheCounterStandsStillWhileTheHudIsHidden) {
  game->unlockAchieve(1);
  // One run draws the HUD once, so the counter goes from 2 to 3. The two hidden runs add nothing,
  // and the panel resumes at 4 instead of having expired unseen.
  game->run();
  EXPECT_EQ(game->hud.achievementsEntityFrame, 3);
  game->hud.hudToggle = false;
  game->run();
  game->run();
  EXPECT_EQ(game->hud.achievementsEntityFrame, 3);
  game->hud.hudToggle = true;
  game->run();
  EXPECT_EQ(game->hud.achievementsEntityFrame, 4);
}

TEST_F(GameAchievements, AScavengerHuntGameRecordsButNeverShows) {
  Game::Options options;
  options.scavenger = true;
  game = makeGame(world, options);
  game->unlockAchieve(0);
  EXPECT_EQ(world->achieve.get(0).asInt(), 1);
  game->renderAchievementMessage();
  // The counter never left its resting value and no panel entity was created, although the world
  // holds the achievement.
  EXPECT_EQ(game->hud.achievementsEntityFrame, 1);
  EXPECT_FALSE(game->hud.achievementsEntity);
}

}  // namespace
