// Dropped items drawn in a world on a real GL ES 2 context and read back: a block, a tool, an
// enchanted sword with its glint beside a plain one, a stack bobbing over the ground, and a drop
// carried along a run of flowing water.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "entities/Entity_Drop.hpp"
#include "renderers/EntityPool.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "support/KeptPicture.hpp"
#include "world/DropRecord.hpp"
#include "world/World.hpp"

namespace {
// The names of this file's own, apart from those of the other picture tests it may be compiled
// with.
namespace drop_pictures {

using quorant::Dyn;
using varnel::DropRecord;
using varnel::Entity_Drop;

constexpr uint32_t SKY_ARGB = 0xFF8FB8DEu;
const varnel_test::Rgba SKY{0x8F, 0xB8, 0xDE, 0xFF};
// The camera: cells 11 to 29 across, the stone's top row 9 in the lower part of the view.
constexpr double CAMERA_X = 20;
constexpr double CAMERA_Y = -11.5;

struct DropPictures : varnel_test::ChunkPictureTest {
  DropPictures() : ChunkPictureTest(SKY_ARGB) {}

  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 0; y < 10; ++y) put(x, y, "r");
    // A run of water on the stone, its surface falling to the right.
    for (int32_t x = 24; x < 30; ++x) {
      world->water.set(x, 10, Dyn::array({Dyn(34 - x), Dyn(33 - x)}));
      put(x, 10, "wr");
    }
    // The player far to the left, out of reach of every drop.
    world->worldX = 2.5;
    world->worldY = -10;
    world->gamemode = 0;
    makeOpenGame(CAMERA_X, CAMERA_Y);
  }
  // A drop at rest, as a load makes it, its bob at `bobTick`.
  Entity_Drop& drop(const std::string& id, double x, double y, const char* type, int32_t count = 1,
                    Dyn extras = Dyn::record()) {
    world->drops.set(id, DropRecord::make(x, y, Dyn(type), Dyn(0), Dyn(count), std::move(extras)));
    game->entityLogicDrop(world->drops, id);
    auto& made = dynamic_cast<Entity_Drop&>(world->entities.get(id).object());
    made.bobTick = 0;
    return made;
  }
  quorant::Ref<quorant::Image> frameWithPools() {
    scene->clear();
    game->renderWorld();
    for (auto& [id, pool] : game->worldView.entityPools) pool->renderTo(game->worldCamera(), *scene);
    scene->render();
    return varnel_test::keptPicture(*scene);
  }
  // Where a world point lands on the screen (the camera snapped to whole pixels).
  static quorant::Point screenOfPoint(double x, double y) {
    return quorant::Point(276 + (x - CAMERA_X) * 30, 207 + (y - CAMERA_Y) * 30);
  }
  // The pixels of the 15 x 15 box round the centre of a drop's picture that are not the sky.
  static int drawnAround(const quorant::Image& picture, const Entity_Drop& d) {
    const quorant::Point c = centre(d);
    int n = 0;
    for (int y = -7; y <= 7; ++y)
      for (int x = -7; x <= 7; ++x)
        n += varnel_test::near(varnel_test::sceneAt(picture, static_cast<int>(c.x) + x, static_cast<int>(c.y) + y),
                               SKY, 3)
                 ? 0
                 : 1;
    return n;
  }
  // The centre of a drop's picture: 9 thirtieths of a block over it at the bob's middle.
  static quorant::Point centre(const Entity_Drop& d) {
    const DropRecord r = d.record();
    return screenOfPoint(r.x(), r.y() - 9.0 / 30);
  }
  // The topmost row of the box round a drop's picture that shows something other than the sky.
  static int topRow(const quorant::Image& picture, const Entity_Drop& d) {
    const quorant::Point c = centre(d);
    for (int y = -12; y <= 12; ++y)
      for (int x = -6; x <= 6; ++x)
        if (!varnel_test::near(
                varnel_test::sceneAt(picture, static_cast<int>(c.x) + x, static_cast<int>(c.y) + y), SKY, 3))
          return static_cast<int>(c.y) + y;
    return -1;
  }
};

TEST_F(DropPictures, BlocksToolsAGlintingSwordABobbingStackAndOneCarriedByWater) {
  const Dyn sharp = Dyn::record({{"sharpness2", Dyn("enchant")}});
  Entity_Drop& block = drop("block", 12.5, -10, "dt");
  Entity_Drop& tool = drop("tool", 14.5, -10, "IronPickaxe");
  Entity_Drop& enchanted = drop("enchanted", 17.5, -10, "DiamondSword", 1, sharp);
  Entity_Drop& plain = drop("plain", 19.5, -10, "DiamondSword");
  Entity_Drop& stack = drop("stack", 22.5, -10, "cs", 30);
  Entity_Drop& carried = drop("carried", 24.5, -10.5, "sd");
  // Settled: every drop lies on the stone, the one in the water drifts right with the current.
  world->tick = 1;
  for (int32_t f = 0; f < 60; ++f) {
    ++world->tick;
    game->runWorldLogic();
  }
  EXPECT_NEAR(block.record().y(), -10, 1e-9) << "at rest on the stone";
  EXPECT_GT(carried.record().x(), 24.8) << "pushed from the higher level";
  EXPECT_NEAR(carried.record().y(), -10, 0.2);
  ASSERT_EQ(game->worldView.entityPools.at("drop")->entityScale, 0.375);

  // Every bob at its middle (the frame draws before it counts on), the swords at the same tick.
  for (const char* id : {"block", "tool", "enchanted", "plain", "stack", "carried"})
    dynamic_cast<Entity_Drop&>(world->entities.get(id).object()).bobTick = 0;
  game->runWorldLogic();
  auto picture = frameWithPools();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "drops-in-a-world.png").empty());
  for (const Entity_Drop* d : {&block, &tool, &enchanted, &plain, &stack, &carried})
    EXPECT_GT(drawnAround(*picture, *d), 15) << d->id;  // a sword is a thin diagonal of about 25

  // The glint: the enchanted sword is drawn differently from the plain one at the same place of
  // its picture.
  const quorant::Point e = centre(enchanted), p = centre(plain);
  int differing = 0;
  for (int y = -6; y <= 6; ++y)
    for (int x = -6; x <= 6; ++x) {
      const auto a = varnel_test::sceneAt(*picture, static_cast<int>(e.x) + x, static_cast<int>(e.y) + y);
      const auto b = varnel_test::sceneAt(*picture, static_cast<int>(p.x) + x, static_cast<int>(p.y) + y);
      differing += varnel_test::near(a, b, 12) ? 0 : 1;
    }
  EXPECT_GT(differing, 5) << "the glint over the enchanted sword";

  // The bob: a quarter turn (31 frames at 50 fps) later the stack floats 4 pixels higher.
  const int middle = topRow(*picture, stack);
  stack.bobTick = 31;
  game->runWorldLogic();
  auto raised = frameWithPools();
  EXPECT_FALSE(varnel_test::savePicture(*raised, "drops-in-a-world-bobbed.png").empty());
  EXPECT_NEAR(topRow(*raised, stack), middle - 4, 1);
}

}  // namespace drop_pictures
}  // namespace
