// A hunt's display end to end on the fake platform against a scripted server of our own, driven
// through the party flow's own entry points: a party created, the server starting a game with a
// six-second start sequence, the world standing still meanwhile while the display runs and the
// heartbeat goes out, then a find reported, scored and shown with its flash and spark ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "particles/Particle_SS_Spark.hpp"
#include "quorant/WallClock.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/ScavengerView.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "servers/TestWebSocketServer.hpp"
#include "src/app/GameFixture.hpp"
#include "support/HangGuard.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace {

using varnel::ScavengerManager;
using varnel_test::TestWsScript;
using varnel_test::TestWsSend;

class HuntRun : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    quorant::WallClock::setSource([this] { return wall; });
  }
  void TearDown() override {
    ScavengerManager::reset();
    quorant::WallClock::reset();
    GameFixture::TearDown();
  }
  // A frame of the application, the wall clock 20 ms on.
  void step() {
    wall += 20;
    frame();
  }
  template <class Done>
  void stepsUntil(Done done, const char* what) {
    ASSERT_TRUE(varnel_test::eventually(
        done, [&] { step(); }, std::chrono::milliseconds(0)))
        << what;
  }
  static TestWsScript server() {
    TestWsScript s;
    s.onOpen = {{"0;1me"}};
    s.onText = [](const std::string& text) -> std::vector<TestWsSend> {
      if (text.rfind("cp", 0) == 0)
        return {{R"(2;1{"t":"K3Q9ZZA","h":"me","m":[{"id":"me","n":"Ana","s":""}]})"},
                {R"(5;[{"p":1,"s":0,"e":306,"i":6},{"p":2,"s":"12345","i":[{"id":"dt"},{"id":"r"}]}])",
                 TestWsSend::Kind::TEXT, 50}};
      if (text == "fidt;") return {{R"(5;[{"p":5,"m":"me","i":{"i":0,"s":10,"t":1}}])"}};
      return {};
    };
    return s;
  }
  double wall = 1.7e12;
};

TEST_F(HuntRun, TheStartSequenceHoldsTheWorldThenAFindFlashesInTheStrip) {
  varnel_test::TestWebSocketServer peer(server());
  ScavengerManager::WEBSOCKET_URI = peer.url();
  ScavengerManager::username = "Ana";
  ScavengerManager::openSocket();
  stepsUntil([] { return ScavengerManager::userID == "me"; }, "the welcome");
  ScavengerManager::packetToServer_createParty();
  stepsUntil([&] { return app->game && app->game != game && app->frame == "game"; }, "the game's world");
  std::shared_ptr<varnel::Game> hunt = app->game;
  varnel::ScavengerView& view = hunt->scavengerView;
  stepsUntil([&] { return view.scavengerItemsEntity != nullptr; }, "the display");
  EXPECT_EQ(view.scavengerItems.size(), 2u);

  // The sequence: the world stands still, the headers come, the heartbeat goes out.
  stepsUntil([&] { return view.secondsSinceAnimationStart > 1.5; }, "a second and a half of the sequence");
  EXPECT_TRUE(hunt->get_pawsed());
  const int32_t tick = hunt->world->tick;
  step();
  EXPECT_EQ(hunt->world->tick, tick) << "nothing in the world moves";
  EXPECT_NE(varnel::TextCache::entityCache.find("scavengerAnimationHeader1"), varnel::TextCache::entityCache.end());
  stepsUntil([&] { return view.scavengerStartAnimationEnded; }, "the end of the sequence");
  EXPECT_NEAR(view.secondsUntilAnimationEnd, 0, 0.05);
  step();
  EXPECT_FALSE(hunt->get_pawsed());
  stepsUntil([&] { return hunt->worldGen.generatingWorld == 0 && !hunt->worldGen.making; }, "the generation");
  stepsUntil(
      [&] {
        const auto sent = peer.received();
        return std::count_if(sent.begin(), sent.end(), [](const std::string& t) { return t.rfind("hb", 0) == 0; }) > 2;
      },
      "heartbeats");

  // A find: reported once, scored by the server, flashed in its slot with a ring of sparks.
  hunt->world->setInventoryItem(
      0, quorant::Dyn::array({quorant::Dyn("dt"), quorant::Dyn(3), quorant::Dyn(0), quorant::Dyn::record()}));
  stepsUntil([] { return ScavengerManager::userMember->score == 10; }, "the find");
  step();
  ASSERT_GE(view.scavengerUITopEntity->numQuads, 2) << "the flash and the check mark";
  EXPECT_GT(view.scavengerUITopEntity->extraValues("colorOffset")[3], 0.9) << "the flash, fresh";
  int32_t sparks = 0;
  for (auto& [id, particle] : app->particles)
    sparks += dynamic_cast<varnel::Particle_SS_Spark*>(particle.get()) != nullptr;
  EXPECT_GE(sparks, 12);
  const std::vector<std::string> sent = peer.received();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "fidt;"), 1);
}

}  // namespace
