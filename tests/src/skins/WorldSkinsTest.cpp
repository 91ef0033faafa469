// The world screen's skin cache against the loopback skin database: one download per id, the
// starting caller answered by the download and later callers by the next unpaused logic step,
// the world's own skins, failures that stay failures, the default id, and answers for a screen
// that is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skins/Skin.hpp"
#include "skins/SkinRequests.hpp"
#include "skins/SkinTextureManager.hpp"
#include "skins/WorldSkins.hpp"
#include "src/app/GameFixture.hpp"
#include "src/skins/SkinTestSupport.hpp"

namespace varnel_test {
namespace {

using varnel::Skin;

class WorldSkinsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    db = std::make_unique<SkinDatabase>();
    db->put("1", pngOf(*skinPicture(0xFF00FF00u, 0xFF0000FFu)->data));
    db->put("steve", pngOf(*skinPicture(0xFF00FF00u, 0xFFFF0000u)->data));
    open();
  }
  void TearDown() override {
    db.reset();
    quorant::Web::reset();
    platform::MainThread::reset();
    GameFixture::TearDown();
  }
  // A request whose answers are written down as "<name> loaded" or "<name> failed".
  quorant::Ref<Skin> ask(std::optional<std::string_view> id, const std::string& name) {
    return varnel::getSkinObject(
        *game, id, [this, name](Skin&) { heard.push_back(name + " loaded"); },
        [this, name] { heard.push_back(name + " failed"); });
  }
  // Waits for the downloads to end without running a frame.
  void downloadsEnd() { ASSERT_TRUE(deliverReplies()); }

  std::unique_ptr<SkinDatabase> db;
  std::vector<std::string> heard;
};

TEST_F(WorldSkinsTest, TwoAskersOneDownloadEachAnsweredOnce) {
  quorant::Ref<Skin> first = ask("steve", "first");
  quorant::Ref<Skin> second = ask("steve", "second");
  EXPECT_EQ(first.get(), second.get());
  EXPECT_TRUE(first->loading);
  EXPECT_EQ(first->image->data->getPixel32(3, 5), 0u);  // blank until it arrives
  // Without callbacks, a skin on its way queues nothing.
  EXPECT_EQ(varnel::getSkinObject(*game, "steve", nullptr, nullptr).get(), first.get());
  EXPECT_EQ(game->skins.skinLoadingCallbacks.get("steve").get(varnel::WorldSkins::SUCCESS).size(), 1u);

  downloadsEnd();
  EXPECT_EQ(heard, std::vector<std::string>{"first loaded"});
  EXPECT_EQ(first->image->data->getPixel32(3, 5), 0xFFFF0000u);
  frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"first loaded", "second loaded"}));
  EXPECT_TRUE(game->skins.skinLoadingCallbacks.get("steve").isNull());
  // Kept by the world from now on, and answered at once.
  EXPECT_EQ(varnel::WorldSkins::skinIn(world->loadedSkins.get("steve")).get(), first.get());
  ask("steve", "third");
  EXPECT_EQ(heard.back(), "third loaded");
  EXPECT_EQ(db->targets(), std::vector<std::string>{"/1/skins/steve.png"});
}

TEST_F(WorldSkinsTest, QueuedAnswersWaitForAnUnpausedStep) {
  ask("steve", "first");
  ask("steve", "second");
  game->set_pawsed(true);
  downloadsEnd();
  frame(3);
  EXPECT_EQ(heard, std::vector<std::string>{"first loaded"});
  game->set_pawsed(false);
  frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"first loaded", "second loaded"}));
}

TEST_F(WorldSkinsTest, ASkinTheWorldKeepsIsAnsweredAtOnce) {
  auto kept = quorant::makeRef<Skin>(skinPicture(0xFF123456u));
  world->loadedSkins.set("quibbet", quorant::Dyn::instance(kept));
  EXPECT_EQ(ask("quibbet", "kept").get(), kept.get());
  EXPECT_EQ(heard, std::vector<std::string>{"kept loaded"});
  // One the world holds without `loaded` is fetched like any other.
  world->loadedSkins.set("steve", quorant::Dyn::instance(quorant::makeRef<Skin>()));
  ask("steve", "unready");
  downloadsEnd();
  EXPECT_EQ(db->targets(), std::vector<std::string>{"/1/skins/steve.png"});
}

TEST_F(WorldSkinsTest, AFailedIdFailsAtOnceForTheLifeOfTheScreen) {
  ask("nobody", "first");
  ask("nobody", "second");
  downloadsEnd();
  EXPECT_EQ(heard, std::vector<std::string>{"first failed"});
  frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"first failed", "second failed"}));
  ask("nobody", "third");
  EXPECT_EQ(heard.back(), "third failed");
  EXPECT_TRUE(world->loadedSkins.get("nobody").isNull());
  EXPECT_EQ(db->targets(), std::vector<std::string>{"/1/skins/nobody.png"});
}

TEST_F(WorldSkinsTest, NoIdAsksForSkinOne) {
  quorant::Ref<Skin> skin = ask(std::nullopt, "none");
  downloadsEnd();
  EXPECT_EQ(heard, std::vector<std::string>{"none loaded"});
  EXPECT_EQ(skin.get(), varnel::WorldSkins::skinIn(game->skins.loadedSkinFrames.get("1")).get());
  EXPECT_EQ(db->targets(), std::vector<std::string>{"/1/skins/1.png"});
}

TEST_F(WorldSkinsTest, AnAnswerForAScreenThatIsGoneDoesNothing) {
  ask("steve", "gone");
  game->skins.spawnskinTextureManager->getTextureSlot("1");
  app->game.reset();
  game.reset();
  downloadsEnd();
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace varnel_test
