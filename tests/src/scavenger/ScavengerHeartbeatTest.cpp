// The heartbeat's events, as scripted server messages: members joining, the game clock, a new
// game and its items, the final items, finds with their scores and places, the members' states,
// head spins, chat, hand items, dirt balls and the idle warning; and a message that fails midway.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "items/ItemView.hpp"
#include "quorant/Json.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "src/scavenger/PartyFixture.hpp"
#include "support/TraceCapture.hpp"
#include "world/World.hpp"

namespace {

using varnel::Scavenger_Member;
using varnel::ScavengerManager;

class Heartbeat : public varnel_test::PartyFixture {
 protected:
  // The player and two others, all in the game.
  void party() {
    me = join("me", "Ana");
    bo = join("m2", "Bo");
    cy = join("m3", "Cy");
  }
  std::shared_ptr<Scavenger_Member> me, bo, cy;
};

TEST_F(Heartbeat, TheEventTypeIsReadByItsText) {
  party();
  hunt({"dt", "r"});
  heartbeat(
      R"([{"p":5,"m":"m2","i":{"i":0,"s":5,"t":1}},{"p":"5","m":"m2","i":{"i":1,"s":5,"t":1}},{"p":5.0,"m":"m3","i":{"i":1,"s":2,"t":1}}])");
  EXPECT_EQ(bo->itemsFound.size(), 2u);
  EXPECT_EQ(cy->itemsFound.size(), 1u);
  heartbeat(R"([{"p":99,"x":1},{"p":7,"m":"m2"}])");
  EXPECT_TRUE(varnel_test::traced("Unknown packet: {p: 99, x: 1}"));
  EXPECT_EQ(bo->headRotation, 0) << "the next event follows";
}

TEST_F(Heartbeat, MembersJoinThePartyAndTheGame) {
  ScavengerManager::host = "h1";
  party();
  heartbeat(
      R"([{"p":0,"m":{"id":"me","n":"Twin"}},{"p":0,"m":{"id":"h1","n":"Hal"}},{"p":0,"m":{"id":"m2","n":"Again"}}])");
  ASSERT_EQ(ScavengerManager::members.size(), 4u);
  EXPECT_EQ(ScavengerManager::members[0]->username, "Hal") << "the host first";
  EXPECT_EQ(me->username, "Ana") << "the player's own record adds nothing";
  EXPECT_EQ(bo->username, "Bo") << "one already listed is left";
  auto hal = ScavengerManager::members[0];
  EXPECT_FALSE(hal->joinedGame);
  heartbeat(R"([{"p":11,"m":"h1"}])");
  EXPECT_TRUE(hal->joinedGame);
  EXPECT_EQ(hal->placement, 4) << "below the three in the game";
}

TEST_F(Heartbeat, TheClockSetsTheGamesTimes) {
  heartbeat(R"([{"p":1,"s":0,"e":300,"i":10}])");
  EXPECT_EQ(ScavengerManager::startTime, wall);
  EXPECT_EQ(ScavengerManager::endTime, wall + 300000);
  EXPECT_EQ(ScavengerManager::secondsForIntro, 10);
  EXPECT_EQ(ScavengerManager::secondsForGameplay, 290);

  heartbeat(R"([{"p":1,"i":0,"s":-1000,"e":-1000}])");
  EXPECT_EQ(ScavengerManager::secondsForIntro, 10) << "an intro of 0 is not applied";
  EXPECT_FALSE(ScavengerManager::startTime);
  EXPECT_FALSE(ScavengerManager::endTime);
  EXPECT_EQ(ScavengerManager::secondsForGameplay, 290) << "without an end it stays";

  // Missing times are now; numbers that are no time count as missing.
  heartbeat(R"([{"p":1,"s":20},{"p":1,"e":1e12,"s":"x"}])");
  EXPECT_EQ(ScavengerManager::startTime, wall);
  EXPECT_EQ(ScavengerManager::endTime, wall);

  // The end of a rejoin: the clock moves again.
  ScavengerManager::rejoinToken = "tok";
  ScavengerManager::rejoinTimestamp = wall - 4000;
  EXPECT_EQ(ScavengerManager::getEndTime(), wall + 4000);
  heartbeat(R"([{"p":1,"r":1,"s":0,"e":0}])");
  EXPECT_EQ(ScavengerManager::rejoinToken, "");
  EXPECT_FALSE(ScavengerManager::rejoinTimestamp);
  EXPECT_EQ(ScavengerManager::getEndTime(), wall);
}

TEST_F(Heartbeat, ANewGameTakesItsItemsAndFadesIntoItsWorld) {
  party();
  bo->score = 50;
  me->score = 10;
  ScavengerManager::alreadyAttemptedToCollect["dt;"] = true;
  heartbeat(R"([{"p":2,"s":12345,"r":60,"i":[{"id":"dt"},null,{"id":"wool","type":"red"}]}])");
  ASSERT_EQ(ScavengerManager::items.size(), 3u);
  EXPECT_EQ(ScavengerManager::items[0]->id, "dt");
  EXPECT_EQ(ScavengerManager::items[1], nullptr) << "a secret item";
  EXPECT_EQ(ScavengerManager::secondsFromEndToReveal, 60);
  EXPECT_TRUE(ScavengerManager::alreadyAttemptedToCollect.empty());
  // Without "l" the scores stay and rank the members.
  EXPECT_EQ(bo->placement, 1);
  EXPECT_EQ(me->placement, 2);
  EXPECT_TRUE(app->fadingOut);
  heartbeat(R"([{"p":2,"l":0,"s":"s","i":[]}])");
  EXPECT_EQ(bo->score, 0) << "\"l\" 0 starts the scores anew";
  EXPECT_EQ(me->placement, 1);

  // The final items fill the last places, sparkling.
  heartbeat(R"([{"p":2,"s":"s","i":[{"id":"dt"},null,null]},{"p":4,"i":[{"id":"r"},{"id":"st"}]}])");
  EXPECT_EQ(ScavengerManager::items[1]->id, "r");
  EXPECT_TRUE(ScavengerManager::items[1]->spawnSparkles);
  EXPECT_EQ(ScavengerManager::items[2]->id, "st");
  EXPECT_FALSE(ScavengerManager::items[0]->spawnSparkles);
  EXPECT_EQ(consoleLines().back(), "The final items have been revealed!");
  ASSERT_FALSE(partySounds.empty());
  EXPECT_EQ(partySounds.back().first.rfind("scavengerReveal_", 0), 0u);
  EXPECT_DOUBLE_EQ(partySounds.back().second, 0.6);

  // Mended: more final items than the game has is that event's error, and nothing is written.
  heartbeat(R"([{"p":4,"i":[{"id":"a"},{"id":"b"},{"id":"c"},{"id":"d"}]}])");
  EXPECT_TRUE(varnel_test::traced("Error parsing heartbeat: 4 final items for a game of 3"));
  EXPECT_EQ(ScavengerManager::items[0]->id, "dt");
}

TEST_F(Heartbeat, AFindScoresAndMovesThePlaces) {
  party();
  open();  // the item's name comes from the world screen
  hunt({"dt", ""});
  // Places 1 Ana (30), 2 Bo (20), 3 Cy (10): Cy finds 20 and reaches 30.
  me->score = 30;
  bo->score = 20;
  cy->score = 10;
  me->setPlacement(1, 1);
  bo->setPlacement(2, 1);
  cy->setPlacement(3, 1);
  heartbeat(R"([{"p":5,"m":"m3","i":{"i":0,"s":20,"t":7}}])");
  EXPECT_EQ(cy->score, 30);
  EXPECT_EQ(me->placement, 1) << "an equal score stays ahead";
  EXPECT_EQ(bo->placement, 3) << "passed: one place down";
  EXPECT_DOUBLE_EQ(bo->smoothPlacementInterpolation, (2 - 3) * 0.1);
  EXPECT_EQ(cy->placement, 2);
  EXPECT_DOUBLE_EQ(cy->smoothPlacementInterpolation, (2 - 3) * 0.05);
  EXPECT_EQ(consoleLines().back(), "Cy found Dirt for 20 points!");

  // Ana gains half a point with a secret item and stays first; Bo finds beyond the list.
  heartbeat(R"([{"p":5,"m":"me","i":{"i":1,"s":0.5,"t":8}},{"p":5,"m":"m2","i":{"i":5,"s":1,"t":9}}])");
  EXPECT_EQ(consoleLines()[consoleLines().size() - 2], "Ana found a seeecret item for 0.5 points!");
  EXPECT_EQ(consoleLines().back(), "Bo found a seeecret item for 1 points!") << "beyond the list";
  EXPECT_EQ(me->score, 30);
  EXPECT_EQ(me->placement, 1);
  EXPECT_EQ(cy->placement, 2) << "behind the finder: it does not move";

  // Mended: an index out of range is that event's error; a member nobody knows changes nothing.
  const size_t finds = bo->itemsFound.size();
  for (const char* bad : {R"({"i":-1,"s":1})", R"({"i":1001,"s":1})", R"({"i":2147483648,"s":1})", R"({"s":1})"}) {
    varnel_test::clearTrace();
    heartbeat(std::string(R"([{"p":5,"m":"m2","i":)") + bad + "}]");
    EXPECT_TRUE(varnel_test::traced("Error parsing heartbeat: a find")) << bad;
  }
  EXPECT_EQ(bo->itemsFound.size(), finds);
  EXPECT_EQ(bo->isItemFound.size(), 6u);
  heartbeat(R"([{"p":5,"m":"nobody","i":{"i":0,"s":1}}])");
  // Points that are no number count as none: 0.
  heartbeat(R"([{"p":5,"m":"m2","i":{"i":0,"s":1e300}}])");
  EXPECT_EQ(consoleLines().back(), "Bo found Dirt for 0 points!");
}

TEST_F(Heartbeat, AStateFillsTheMembersRecordAndItsTick) {
  party();
  app->tick = 4321;
  heartbeat(R"([{"p":6,"m":"m2","h":"12.35;-40.5;0.13;-2;3;4;2;1;1;7;2;0"}])");
  const Scavenger_Member::MobData& d = bo->mobData;
  EXPECT_EQ(d.x, 12.35);
  EXPECT_EQ(d.y, -40.5);
  EXPECT_EQ(d.xSpeed, 0.13);
  EXPECT_EQ(d.ySpeed, -2);
  EXPECT_EQ(d.characterCurrentFrame, 3);
  EXPECT_EQ(d.characterFrameNumber, 4);
  EXPECT_EQ(d.characterFrameTimer, 2);
  EXPECT_TRUE(d.sneaking);
  EXPECT_TRUE(d.wasSprinting);
  EXPECT_EQ(d.collideY, 7);
  EXPECT_EQ(d.dimension, 2);
  EXPECT_EQ(d.dead, 0);
  EXPECT_EQ(d.lastTick, 4321u);
  EXPECT_EQ(ScavengerManager::lastSeenSomeone, 4321);

  // Eight values: the rest no number and no flag; numbers read as a browser reads them.
  app->tick = 4400;
  heartbeat(R"([{"p":6,"m":"m2","h":" 1.5px;+2;abc;1e400;5;6;7;yes"}])");
  EXPECT_EQ(d.x, 1.5);
  EXPECT_EQ(d.y, 2);
  EXPECT_TRUE(std::isnan(d.xSpeed));
  EXPECT_TRUE(std::isinf(d.ySpeed));
  EXPECT_FALSE(d.sneaking);
  EXPECT_FALSE(d.wasSprinting);
  EXPECT_TRUE(std::isnan(d.collideY) && std::isnan(d.dimension) && std::isnan(d.dead));
  EXPECT_EQ(d.lastTick, 4400u);

  // Only in the game.
  me->joinedGame = false;
  heartbeat(R"([{"p":6,"m":"m3","h":"9;9;0;0;1;0;0;0;0;0;1;0"}])");
  EXPECT_EQ(cy->mobData.x, 0);
}

TEST_F(Heartbeat, ChatHeadSpinsAndHandItems) {
  party();
  menu().scavengerSelectedTab = "players";
  partySounds.clear();
  heartbeat(R"([{"p":8,"m":"me","d":"hi"},{"p":8,"m":"m2","d":42}])");
  EXPECT_EQ(consoleLines(), (std::vector<std::string>{"Ana: hi", "Bo: 42"}));
  EXPECT_EQ(varnel::Console::messageHistory.front().hangingIndent, 4);
  EXPECT_EQ(menu().unreadChats, 2) << "the player's own line counts too";
  ASSERT_EQ(partySounds.size(), 1u) << "only another member's line is heard";
  EXPECT_EQ(partySounds[0].first.rfind("scavengerChat_", 0), 0u);
  menu().scavengerSelectedTab = "chat";
  heartbeat(R"([{"p":8,"m":"m2","d":"x"}])");
  EXPECT_EQ(menu().unreadChats, 2);

  heartbeat(R"([{"p":7,"m":"m3"}])");
  EXPECT_EQ(cy->headRotation, 0);

  heartbeat(R"([{"p":9,"m":"m2","i":"[\"dt\",3,0,{\"type\":\"red\",\"effects\":{}}]"}])");
  EXPECT_EQ(varnel::ItemView(bo->handItem).type(), "dt");
  EXPECT_TRUE(varnel::ItemView(bo->handItem).extras().isMap());
  EXPECT_TRUE(varnel::ItemView(bo->handItem).extra("effects").isMap()) << "nested records become maps too";
  // Mended: anything that is not an item is the empty hand.
  for (const char* bad : {R"("null")", R"("[\"dt\",3,0]")", R"("[5,3,0,{}]")", R"("[\"dt\",\"3\",0,{}]")",
                          R"("[\"dt\",3,0,[]]")", R"("[\"dt\",3,0,{}")", R"(["dt",3,0,{}])"}) {
    heartbeat(std::string(R"([{"p":9,"m":"m2","i":)") + bad + "}]");
    EXPECT_TRUE(bo->handItem.isArray() && bo->handItem.size() == 0) << bad;
  }
}

TEST_F(Heartbeat, DirtBallsComeAndGoWhileThePlayerPlays) {
  party();
  open();
  heartbeat(R"([{"p":12,"m":"m2","i":7,"x":10,"y":"20","s":30,"a":0}])");
  ASSERT_TRUE(world->entities.has("dirtball7"));
  heartbeat(R"([{"p":13,"i":"7","h":"1"}])");
  EXPECT_FALSE(world->entities.has("dirtball7"));
  EXPECT_EQ(sounds.back(), "scavengerDirtBallHit");
  // Mended: a throw whose numbers are not finite makes no ball; an unknown thrower none either.
  for (const char* bad :
       {R"("x":"nan","y":1,"s":1,"a":0)", R"("x":1,"y":1,"s":"1e999","a":0)", R"("x":1,"y":1,"s":1)"}) {
    heartbeat(std::string(R"([{"p":12,"m":"m2","i":8,)") + bad + "}]");
    EXPECT_FALSE(world->entities.has("dirtball8")) << bad;
  }
  heartbeat(R"([{"p":12,"m":"nobody","i":8,"x":1,"y":1,"s":1,"a":0}])");
  EXPECT_FALSE(world->entities.has("dirtball8"));
  // Outside the game no ball.
  me->joinedGame = false;
  heartbeat(R"([{"p":12,"m":"m2","i":9,"x":10,"y":20,"s":30,"a":0}])");
  EXPECT_FALSE(world->entities.has("dirtball9"));
}

TEST_F(Heartbeat, TheIdleWarningCountsDown) {
  heartbeat(R"([{"p":14,"s":1}])");
  EXPECT_TRUE(dialog().isOpenToDialog("afkWarning"));
  EXPECT_EQ(dialogTitle(), "Still Here?");
  EXPECT_EQ(dialogBody(), "Please confirm you're still playing.\n\nClosing lobby in 1 second.");
  EXPECT_EQ(dialog().dialogData->buttonAffirmText, "I'm here!");
  dialog().dialogData->buttonAffirmAction();
  EXPECT_EQ(tap->texts.back(), "pg");
  wall += 1500;
  EXPECT_EQ(ScavengerManager::afkTimerMessage(), "Please confirm you're still playing.\n\nClosing lobby in 0 seconds.");
  heartbeat(R"([{"p":14,"s":"90"}])");
  EXPECT_EQ(dialogBody(), "Please confirm you're still playing.\n\nClosing lobby in 90 seconds.");
  // Mended: seconds that are no number, or beyond reason, are none left.
  for (const char* bad : {R"("nan")", R"(1e300)", R"("soon")"}) {
    heartbeat(std::string(R"([{"p":14,"s":)") + bad + "}]");
    EXPECT_EQ(dialogBody(), "Please confirm you're still playing.\n\nClosing lobby in 0 seconds.") << bad;
  }
}

TEST_F(Heartbeat, AFailingEventKeepsTheOnesBeforeItAndDropsTheRest) {
  party();
  heartbeat(R"([{"p":7,"m":"m2"},{"p":7,"m":"m3"},{"p":0,"m":{"n":"no id"}},{"p":8,"m":"m2","d":"lost"}])");
  EXPECT_EQ(bo->headRotation, 0);
  EXPECT_EQ(cy->headRotation, 0);
  EXPECT_TRUE(consoleLines().empty());
  EXPECT_TRUE(varnel_test::traced("Error parsing heartbeat: a member without an id"));
  EXPECT_TRUE(varnel_test::traced("Stack: event 2 (\"p\" 0)"));
  // A body that is no list of events.
  for (const char* bad : {"{\"p\":7}", "[{\"p\":7", ""}) {
    varnel_test::clearTrace();
    heartbeat(bad);
    EXPECT_TRUE(varnel_test::traced("Error parsing heartbeat: ")) << bad;
  }
}

}  // namespace
