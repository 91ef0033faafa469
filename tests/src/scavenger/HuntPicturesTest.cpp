// The hunt's display over a generated world on a real GL ES 2 context, read back: the start
// sequence early, in the middle and at its countdown; a game with three finds and a secret slot;
// the timer in its last half minute; and the celebration at its height. The pictures go to the
// test output folder for a person to look at; a few measurements check what each must show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/ScavengerView.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "src/scavenger/HuntPictureFixture.hpp"
#include "world/World.hpp"

namespace {

using varnel::Game;
using varnel::ScavengerManager;

struct HuntPictures : varnel_test::HuntPictureTest {
  void SetUp() override {
    HuntPictureTest::SetUp();
    if (IsSkipped()) return;
    for (const auto& [id, name, rank] : {std::tuple{"me", "Ana", 2}, {"m2", "Bo", 1}, {"m3", "Cyrano the Long", 3}}) {
      auto m = std::make_shared<varnel::Scavenger_Member>(id, name, false, "", true);
      ScavengerManager::addMember(m);
      m->setPlacement(rank, 1.0);
    }
    for (const char* id : {"dt", "r", "wd", "st", "gl", ""})
      ScavengerManager::items.push_back(id[0] ? std::make_shared<varnel::Scavenger_Item>(id) : nullptr);
    // The display built on the game's first frame.
    game->initScavengerUI();
  }
  // The world's frame with the hunt's parts in their places, at the wall clock, saved.
  quorant::Ref<quorant::Image> shot(const char* name) {
    auto image = wholeFrame([&] {
      game->scavengerView.runStart();
      game->scavengerView.renderPlayers();
      game->renderScavengerUI();
    });
    EXPECT_FALSE(varnel_test::savePicture(*image, name).empty()) << name;
    return image;
  }
  static int brightness(const varnel_test::Rgba& c) { return c[0] + c[1] + c[2]; }
};

TEST_F(HuntPictures, TheStartSequenceThePlayAndTheCelebration) {
  // The sequence: black with the board growing, the header over the items, the countdown.
  wall += 1200;
  auto early = shot("hunt-sequence-1.2s.png");
  wall += 6000 - 1200;
  auto middle = shot("hunt-sequence-6s.png");
  wall += 10000 - 2500 - 6000;
  auto countdown = shot("hunt-sequence-countdown.png");
  EXPECT_LT(brightness(varnel_test::sceneAt(*early, 20, 400)), 30) << "black around the board";
  EXPECT_NE(varnel_test::sceneAt(*middle, 276, 207), varnel_test::sceneAt(*middle, 20, 400)) << "the board";
  (void)countdown;
  // Past the end: the play, three finds (one fresh) and the secret slot.
  wall += 2500 + 600;
  game->scavengerView.runStart();
  ASSERT_TRUE(game->scavengerView.scavengerStartAnimationEnded);
  auto& me = *ScavengerManager::userMember;
  for (int32_t i : {0, 1, 3}) {
    me.addItemFromPacket(varnel::ScavengerWire::FoundRecord{i, 10.0 * (i + 1), 0});
    wall += 1200;
  }
  ScavengerManager::getMember("m2")->addItemFromPacket(varnel::ScavengerWire::FoundRecord{5, 50, 0});
  auto play = shot("hunt-play-finds.png");
  // The strip darkens the top of the world.
  EXPECT_NE(varnel_test::sceneAt(*play, 20, 20), varnel_test::sceneAt(*play, 20, 60));
  // The last 25 seconds: the timer large and centred under the strip's left end.
  wall = *ScavengerManager::endTime - 25'000;
  shot("hunt-timer-25s.png");
  // Every item found: the celebration two seconds after the last find.
  for (int32_t i : {2, 4, 5}) me.addItemFromPacket(varnel::ScavengerWire::FoundRecord{i, 5, 0});
  const double last = wall;
  for (double t = 0; t < 2; t += 0.1) {
    wall = last + t * 1000;
    game->renderScavengerUI();
  }
  wall = last + 2000;
  auto win = shot("hunt-celebration-2s.png");
  EXPECT_GT(brightness(varnel_test::sceneAt(*win, 276, 207 - 105)), 600) << "the banner's white text";
}

}  // namespace
