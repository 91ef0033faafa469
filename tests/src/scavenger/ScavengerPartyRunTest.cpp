// One whole party game on the fake platform against a scripted server of our own: the welcome,
// a party created, a game started with the seed "12345" (a world generated for the hunt), two
// finds reported and scored, the game over, and the menu again with the new leaderboard shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_CompleteLeaderboard.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "screens/Menu_Main.hpp"
#include "servers/TestWebSocketServer.hpp"
#include "src/app/GameFixture.hpp"
#include "support/HangGuard.hpp"
#include "world/World.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace {

using varnel::ScavengerManager;
using varnel_test::TestWsScript;
using varnel_test::TestWsSend;

class PartyRun : public varnel_test::GameFixture {
 protected:
  void TearDown() override {
    ScavengerManager::reset();
    GameFixture::TearDown();
  }
  template <class Done>
  void framesUntil(Done done, const char* what) {
    ASSERT_TRUE(varnel_test::eventually(done, [&] { frame(); })) << what;
  }
  static TestWsScript server() {
    TestWsScript s;
    s.onOpen = {{"0;1me"}};
    s.onText = [](const std::string& text) -> std::vector<TestWsSend> {
      if (text.rfind("cp", 0) == 0)
        return {{R"(2;1{"t":"K3Q9ZZA","h":"me","m":[{"id":"me","n":"Ana","s":""}]})"},
                {R"(5;[{"p":1,"s":0,"e":300,"i":0},{"p":2,"s":"12345","i":[{"id":"dt"},{"id":"r"}]}])",
                 TestWsSend::Kind::TEXT, 50}};
      if (text == "fidt;") return {{R"(5;[{"p":5,"m":"me","i":{"i":0,"s":10,"t":1}}])"}};
      if (text == "fir;") return {{R"(5;[{"p":5,"m":"me","i":{"i":1,"s":20,"t":2}},{"p":3}])"}};
      return {};
    };
    return s;
  }
};

TEST_F(PartyRun, AGameFromTheLobbyToItsLeaderboard) {
  varnel_test::TestWebSocketServer peer(server());
  ScavengerManager::WEBSOCKET_URI = peer.url();
  ScavengerManager::username = "Ana";
  ScavengerManager::openSocket();
  framesUntil([] { return ScavengerManager::userID == "me"; }, "the welcome");

  ScavengerManager::packetToServer_createParty();
  framesUntil([] { return ScavengerManager::isHost; }, "the party");
  EXPECT_EQ(ScavengerManager::partyToken, "K3Q9ZZA");
  EXPECT_EQ(app->mainMenu->scavengerFrame, varnel::ScavengerFrames::LOBBY);
  ASSERT_TRUE(ScavengerManager::userMember);

  // The game starts after the fade: a new world of the seed, generated for the hunt.
  framesUntil([&] { return app->game && app->game != game && app->frame == "game"; }, "the game's world");
  std::shared_ptr<varnel::Game> hunt = app->game;
  EXPECT_TRUE(hunt->isScavenger);
  EXPECT_EQ(hunt->world->seedNum, "12345");
  EXPECT_EQ(ScavengerManager::items.size(), 2u);
  framesUntil([&] { return hunt->worldGen.generatingWorld == 0 && !hunt->worldGen.making; }, "the generation");
  EXPECT_FALSE(hunt->world->saveStorage);
  EXPECT_NE(hunt->world->getFG(static_cast<int32_t>(hunt->world->worldX), 1), "air") << "ground under the player";

  // Two finds, each reported once and scored by the server.
  hunt->world->setInventoryItem(
      0, quorant::Dyn::array({quorant::Dyn("dt"), quorant::Dyn(3), quorant::Dyn(0), quorant::Dyn::record()}));
  framesUntil([] { return ScavengerManager::userMember->score == 10; }, "the first find");
  hunt->world->setInventoryItem(
      1, quorant::Dyn::array({quorant::Dyn("r"), quorant::Dyn(1), quorant::Dyn(0), quorant::Dyn::record()}));

  // The game over: the fade, then the menu with the new leaderboard.
  framesUntil([&] { return app->frame == "menu"; }, "the menu again");
  ASSERT_EQ(ScavengerManager::completeLeaderboards.size(), 1u);
  const varnel::Scavenger_CompleteLeaderboard& board = *ScavengerManager::completeLeaderboards[0];
  ASSERT_EQ(board.entries.size(), 1u);
  EXPECT_EQ(board.entries[0].username, "Ana");
  EXPECT_EQ(board.entries[0].score, 30);
  EXPECT_EQ(board.entries[0].itemsFound, (std::vector<bool>{true, true}));
  EXPECT_EQ(app->mainMenu->scavengerSelectedTab, "leaderboard");
  EXPECT_EQ(app->mainMenu->lookingAtLeaderboard, 0);
  EXPECT_EQ(app->mainMenu->scavengerLeaderboardItems.size(), 2u) << "the two finds drawn in its row";
  frame(30);  // the menu runs on
  EXPECT_EQ(app->frame, "menu");
  const std::vector<std::string> sent = peer.received();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "fidt;"), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "fir;"), 1);
}

}  // namespace
