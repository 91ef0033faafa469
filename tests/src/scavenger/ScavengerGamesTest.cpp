// A party from game to game: the ranks the members get, members entering a running game (a
// leaver coming back), a game's world made from the seed, its end recorded as a leaderboard, and
// the game's clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "items/ItemView.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_CompleteLeaderboard.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Item_Found.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "src/scavenger/PartyFixture.hpp"
#include "world/World.hpp"

namespace {

using varnel::Scavenger_Member;
using varnel::ScavengerManager;

// Plays out whole games on the static state of ScavengerManager. Each test fills the member list
// with join(), changes scores, flags or places by hand, then calls one step of the party (ranking,
// entering, starting a world, ending a game) or moves the clock, and reads the result back from
// the manager, the members and the app. The order of the join() calls matters, since the list
// order breaks ties between equal scores.
class PartyGames : public varnel_test::PartyFixture {
 protected:
  // Places are given in list order, not sorted by rank: {2, 1, 3} means the first listed member is
  // second and the next one leads.
  static std::vector<int32_t> placements() {
    std::vector<int32_t> out;
    for (const auto& m : ScavengerManager::members) out.push_back(m->placement);
    return out;
  }
};

TEST_F(PartyGames, RanksComeFromListOrderOrFromScores) {
  auto host = join("h1");
  auto a = join("a");
  auto b = join("b");
  auto watcher = join("w");
  auto away = join("x", "", false);
  // The two with 99 points would lead a ranking by score alone, so their last places show that
  // these states are weighed before the score.
  watcher->isSpectator = true;
  host->score = 5;
  a->score = 9;
  b->score = 5;
  watcher->score = 99;
  away->score = 99;
  ScavengerManager::sortMemberScores();
  // a first; host and b tie in join order; those watching or not in the game last, in join order.
  EXPECT_EQ(placements(), (std::vector<int32_t>{2, 1, 3, 4, 5}));
  EXPECT_EQ(host->smoothPlacementInterpolation, 1.0) << "at once";

  // A find is held twice, as a list of finds and in a slot at the item's index (here 0), so a
  // reset has to empty both.
  host->itemsFound.push_back(std::make_shared<varnel::Scavenger_Item_Found>(0));
  host->isItemFound.push_back(host->itemsFound.back());
  host->handItem = quorant::Dyn::array({quorant::Dyn("dt")});
  ScavengerManager::resetMemberScores();
  EXPECT_EQ(placements(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(host->score, 0);
  EXPECT_TRUE(host->itemsFound.empty() && host->isItemFound.empty());
  EXPECT_EQ(host->handItem.size(), 0u);
  EXPECT_EQ(ScavengerManager::getHostMember(), nullptr) << "the host names nobody";
  // The host is held as a member's id and looked up in the list; joining first does not make "h1"
  // the host.
  ScavengerManager::host = "a";
  EXPECT_EQ(ScavengerManager::getHostMember(), a);
}

TEST_F(PartyGames, AMemberEnteringTheGameRanksBelowThoseInIt) {
  // Nobody in the game yet: the first gets place 1 and the others move down a place.
  auto a = join("a", "", false);
  auto b = join("b", "", false);
  a->setPlacement(1, 1);
  b->setPlacement(2, 1);
  // With nobody in the game the newcomer gets place 0 + 1 = 1, so a goes from 1 to 2 and b from 2
  // to 3.
  auto c = join("c");
  EXPECT_EQ(c->placement, 1);
  EXPECT_EQ(placements(), (std::vector<int32_t>{2, 3, 1}));

  // A leaver back under the same name replaces its old record; those behind it move up.
  ScavengerManager::members.clear();
  auto p1 = join("p1", "Ana");
  auto old = join("p2", "Bo");
  auto p3 = join("p3", "Cy");
  // The flag alone moves nothing: the leaver keeps its record and place 2 until it is replaced or
  // the game ends.
  old->removeOnGameOver = true;
  EXPECT_EQ(placements(), (std::vector<int32_t>{1, 2, 3}));
  // The id is new, so the username is what matches the old record. Without that record Cy moves
  // from 3 to 2, and Bo enters below the two left, at 3.
  auto back = join("p4", "Bo");
  ASSERT_EQ(ScavengerManager::members, (std::vector{p1, p3, back}));
  EXPECT_EQ(p3->placement, 2);
  EXPECT_EQ(back->placement, 3);
}

TEST_F(PartyGames, AGameStartsInAnUnnamedWorldOfItsSeed) {
  auto bo = join("m2", "Bo");
  // Gives Bo a figure on the old screen first, so that its absence after the start means
  // something.
  game->addScavengerMob(*bo);
  ScavengerManager::startNextGameWorld("12345");
  EXPECT_FALSE(bo->entity) << "the old screen's figure goes with it";
  ASSERT_TRUE(app->game);
  EXPECT_NE(app->game, game) << "a new world screen";
  EXPECT_EQ(app->frame, "game");
  EXPECT_TRUE(app->game->isScavenger);
  EXPECT_FALSE(app->game->world->saveStorage) << "no storage: nothing is ever written";
  EXPECT_EQ(app->game->world->seedNum, "12345");
  EXPECT_NE(app->game->worldGen.generatingWorld, 0) << "being generated";
  EXPECT_EQ(app->game->world->gamemode, 0);
  EXPECT_EQ(app->game->world->cheats, false);
}

TEST_F(PartyGames, TheGamesEndRecordsItsLeaderboard) {
  auto me = join("me", "Ana");
  auto bo = join("m2", "Bo");
  auto watcher = join("w", "Wes");
  watcher->isSpectator = true;
  auto late = join("m4", "Late", false);
  auto cy = join("m3", "Cy");
  auto leaver = join("m5", "Lee");
  leaver->removeOnGameOver = true;
  // The empty name stands for a secret item, a null entry that keeps its slot, so "wool" stays at
  // index 2.
  hunt({"dt", "", "wool"});
  ScavengerManager::items[2]->extras.set(varnel::ItemExtra::TYPE, quorant::Dyn("red"));
  ScavengerManager::startTime = wall - 5000;
  ScavengerManager::endTime = wall;
  // The find names item 2, which becomes the third flag in Bo's row: {false, false, true}.
  bo->addItemFromPacket({2, 30.0, 1.0});
  bo->score = 30;
  // Places differ from the join order, where Ana comes before Bo, so the rows below show that the
  // board goes by place.
  bo->setPlacement(1, 1);
  me->setPlacement(2, 1);
  cy->setPlacement(3, 1);
  leaver->setPlacement(4, 1);
  app->set_frame("game");
  ScavengerManager::runExitGame();

  ASSERT_EQ(ScavengerManager::completeLeaderboards.size(), 1u);
  const auto& board = *ScavengerManager::completeLeaderboards[0];
  EXPECT_EQ(board.startTime, wall - 5000);
  EXPECT_EQ(board.endTime, wall);
  // Those watching or not in the game are skipped and the walk goes on: Cy and Lee are listed.
  std::vector<std::string> rows;
  for (const auto& e : board.entries) rows.push_back(e.username + " " + std::to_string(e.placement));
  EXPECT_EQ(rows, (std::vector<std::string>{"Bo 1", "Ana 2", "Cy 3", "Lee 4"}));
  EXPECT_EQ(board.entries[0].userID, "m2");
  EXPECT_EQ(board.entries[0].score, 30);
  EXPECT_EQ(board.entries[0].itemsFound, (std::vector<bool>{false, false, true}));
  ASSERT_EQ(board.items.size(), 3u);
  EXPECT_EQ(board.items[1], nullptr);
  EXPECT_EQ(board.items[2]->id, "wool");
  EXPECT_EQ(board.items[2]->extras.get(varnel::ItemExtra::TYPE).asString(), "red");
  EXPECT_EQ(board.items[0]->extras.get(varnel::ItemExtra::TYPE).asString(), "") << "the empty variant";
  EXPECT_TRUE(board.items[0]->tooltipData.sc.isNull());

  EXPECT_EQ(ScavengerManager::members.size(), 5u) << "the leaver is gone";
  EXPECT_TRUE(late->joinedGame && watcher->joinedGame) << "everyone is in the next game";
  EXPECT_EQ(app->frame, "menu");
  EXPECT_EQ(menu().scavengerSelectedTab, "leaderboard");
  // Index 0 is the board just recorded, as the newest goes to the front.
  EXPECT_EQ(menu().lookingAtLeaderboard, 0);

  // Ten are kept, newest first.
  for (int i = 0; i < 10; ++i) ScavengerManager::runExitGame();
  EXPECT_EQ(ScavengerManager::completeLeaderboards.size(), 10u);
  EXPECT_NE(ScavengerManager::completeLeaderboards.back().get(), &board) << "the oldest went";
}

TEST_F(PartyGames, AGameThePlayerWatchedEndsWithoutALeaderboard) {
  // Ana is the player and not in the game, which is enough to leave no board even though Bo was
  // playing. The clean-up still runs: Bo is removed and Ana enters the next game.
  auto me = join("me", "Ana", false);
  auto leaver = join("m2", "Bo");
  leaver->removeOnGameOver = true;
  app->set_frame("game");
  ScavengerManager::runExitGame();
  EXPECT_TRUE(ScavengerManager::completeLeaderboards.empty());
  EXPECT_EQ(ScavengerManager::members, (std::vector{me}));
  EXPECT_TRUE(me->joinedGame);
  EXPECT_EQ(app->frame, "menu");
}

TEST_F(PartyGames, TheClockStandsStillWhileARejoinWaits) {
  EXPECT_EQ(ScavengerManager::getStartTime(), -1);
  EXPECT_EQ(ScavengerManager::getEndTime(), -1);
  ScavengerManager::endTime = wall + 10000;
  EXPECT_EQ(ScavengerManager::getSecondsUntilEndTime(), 10);
  ScavengerManager::rejoinToken = "tok";
  // The wait so far, 4000 ms, is added to the stored end: 10000 + 4000 = 14000 ms from now.
  ScavengerManager::rejoinTimestamp = wall - 4000;
  EXPECT_EQ(ScavengerManager::getEndTime(), wall + 14000);
  // The wait grows to 4500 ms, so the end moves on by the same 500 ms as the clock and 14 seconds
  // remain.
  wall += 500;
  EXPECT_EQ(ScavengerManager::getSecondsUntilEndTime(), 14) << "now and the end move together";
}

}  // namespace
