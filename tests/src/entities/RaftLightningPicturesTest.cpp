// Rafts, flame balls, dirt balls and a lightning bolt drawn in a world on a real GL ES 2 context
// and read back: a ridden raft rocking on a pool, flame balls at 0, 40 and 80 frames (growing and
// losing their blue), a dirt ball, and a branching bolt over the stone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "entities/Entity_Flameball.hpp"
#include "entities/Entity_Lightning.hpp"
#include "entities/Entity_Raft.hpp"
#include "quorant/ImageVector.hpp"
#include "renderers/EntityPool.hpp"
#include "scavenger/Entity_Dirt_Ball.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "support/KeptPicture.hpp"
#include "world/RaftRecord.hpp"
#include "world/World.hpp"

namespace {
namespace raft_lightning_pictures {

using quorant::Dyn;

constexpr uint32_t SKY_ARGB = 0xFF8FB8DEu;
const varnel_test::Rgba SKY{0x8F, 0xB8, 0xDE, 0xFF};
constexpr double CAMERA_X = 17;
constexpr double CAMERA_Y = -13.5;

struct RaftLightningPictures : varnel_test::ChunkPictureTest {
  RaftLightningPictures() : ChunkPictureTest(SKY_ARGB) {}

  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 0; y < 10; ++y) put(x, y, "r");
    for (int32_t x = 6; x < 14; ++x) put(x, 9, "wr");
    world->worldX = 8.5;
    world->worldY = -9.8;
    world->gamemode = 0;
    makeOpenGame(CAMERA_X, CAMERA_Y);
    game->resize();
  }
  quorant::Ref<quorant::Image> frame() {
    scene->clear();
    game->renderWorld();
    for (auto& [id, pool] : game->worldView.entityPools) pool->renderTo(game->worldCamera(), *scene);
    game->worldView.drawVectorLayer();
    scene->render();
    return varnel_test::keptPicture(*scene);
  }
  // The same frame with the whole vector layer drawn over the scene, not only its inked box.
  quorant::Ref<quorant::Image> frameWithTheWholeLayer() {
    scene->clear();
    game->renderWorld();
    for (auto& [id, pool] : game->worldView.entityPools) pool->renderTo(game->worldCamera(), *scene);
    game->worldView.vectorEntity->scissor.reset();
    scene->draw(game->worldView.vectorEntity);
    scene->render();
    return varnel_test::keptPicture(*scene);
  }
  static quorant::Point screenOf(double x, double y) {
    return quorant::Point(276 + (x - CAMERA_X) * 30, 207 + (y - CAMERA_Y) * 30);
  }
  // The pixels of the box of half-side `r` round a world point that are not the sky.
  static int drawnAround(const quorant::Image& picture, double x, double y, int r) {
    const quorant::Point c = screenOf(x, y);
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        n += varnel_test::near(varnel_test::sceneAt(picture, static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy),
                               SKY, 3)
                 ? 0
                 : 1;
    return n;
  }
  template <class T>
  T& viewOf(const std::string& id) {
    return dynamic_cast<T&>(world->entities.get(id).object());
  }
};

TEST_F(RaftLightningPictures, ARockingRaftFlameBallsADirtBallAndABranchingBolt) {
  world->rafts.set("raft1", varnel::RaftRecord::make("raft1", Dyn(9.5), Dyn(-9.6), "char"));
  world->riding = "raft1";
  game->entityLogicRaft(world->rafts, "raft1");
  viewOf<varnel::Entity_Raft>("raft1").rotation = 12;

  const double timers[] = {0, 40, 80};
  for (int32_t i = 0; i < 3; ++i) {
    const std::string id = std::to_string(i + 1);
    world->flameballs.set(id, Dyn::record({{varnel::Entity_Flameball::X, Dyn(16.0 + 2.5 * i)},
                                           {varnel::Entity_Flameball::Y, Dyn(-15.0)},
                                           {varnel::Entity_Flameball::ROTATION, Dyn(200)},
                                           {varnel::Entity_Flameball::TIMER, Dyn(timers[i])}}));
    game->entityLogic("flameball", world->flameballs, id);
  }
  game->throwDirtBall("5", 24, -16, 0, 0, "someone");

  for (const char* id : {"raft1", "1", "2", "3", "dirtball5"})
    dynamic_cast<varnel::Entity_Base&>(world->entities.get(id).object()).render();

  // A bolt from high over column 25 down to the stone, its points from a changing source.
  uint64_t state = 99;
  quorant::Random::setSource([&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  });
  game->worldView.vectorRenderer->clear();
  quorant::Ref<varnel::Entity_Lightning> bolt = game->newLightning();
  bolt->doAt(25, 10);
  bolt->makeBolt();
  bolt->render();
  // The bolt's second frame, as the world screen draws it: the canvas's texture made by the
  // first, cleared and stroked again.
  frame();
  game->worldView.vectorRenderer->clear();
  bolt->render();

  auto picture = frame();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "rafts-flameballs-lightning.png").empty());
  EXPECT_GT(drawnAround(*picture, 9.5, -9.6, 12), 120) << "the raft";
  EXPECT_GT(drawnAround(*picture, 24, -17.5, 5), 20) << "the dirt ball, thrown from 1.5 lower";
  // Each ball grows: the later one covers more of its box.
  const int small = drawnAround(*picture, 16.3, -15.2, 12);
  const int large = drawnAround(*picture, 21.5, -15.3, 25);
  EXPECT_GT(small, 10);
  EXPECT_GT(large, small * 2);
  // The bolt crosses the rows between its start and the stone near column 28.
  EXPECT_GT(drawnAround(*picture, 25, -14, 14), 15) << "the bolt";
  // Drawn over its inked box alone, band by band, the layer leaves every pixel as the whole layer
  // does; no two bands share a pixel (one drawn twice would blend twice).
  ASSERT_TRUE(game->worldView.vectorEntity->scissor);
  EXPECT_LT(game->worldView.vectorEntity->scissor->get_width(), 552 / 2) << "a narrow box round the bolt";
  const std::vector<quorant::Rectangle> bands = game->worldView.vectorLayerBoxes();
  EXPECT_GT(bands.size(), 3u) << "the tall bolt in bands";
  for (size_t i = 0; i < bands.size(); ++i)
    for (size_t k = i + 1; k < bands.size(); ++k)
      EXPECT_FALSE(bands[i].intersects(bands[k])) << i << " and " << k;
  const quorant::Ref<quorant::Image> whole = frameWithTheWholeLayer();
  int differ = 0;
  for (int py = 0; py < 414; ++py)
    for (int px = 0; px < 552; ++px)
      if (varnel_test::sceneAt(*picture, px, py) != varnel_test::sceneAt(*whole, px, py)) ++differ;
  EXPECT_EQ(differ, 0);
}

}  // namespace raft_lightning_pictures
}  // namespace
