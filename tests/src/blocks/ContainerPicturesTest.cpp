// A room of containers drawn on a real GL ES 2 context, saved for a person to look at: cauldrons
// at levels 0 to 3 and composters at 0 to 5, each with the pointer over it (its contents shown);
// cakes at states 1 to 7 and a cactus cake; a lit furnace, a chest, a sign, a brewing stand, a
// crafting table and an enchantment table.
#include <gtest/gtest.h>

#include "blocks/Block.hpp"
#include "items/ItemView.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "world/FurnaceRecord.hpp"
#include "world/World.hpp"

namespace container_pictures_test {

using quorant::Dyn;

struct ContainerPictures : varnel_test::ChunkPictureTest {
  ContainerPictures() : ChunkPictureTest(0xFF8FB8DEu) {}
  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    openRendererWorld([] { return 0.5; });
  }
};

TEST_F(ContainerPictures, ARoomOfContainers) {
  for (int32_t x = 0; x < 19; ++x)
    for (int32_t y : {1, 4, 7}) put(x, y, "r");
  // Row 2: cauldrons at 0 to 3, composters at 0 to 5.
  for (int32_t level = 0; level <= 3; ++level) put(1 + level, 2, "cauldron", Dyn(level));
  for (int32_t level = 0; level <= 5; ++level) put(7 + level, 2, "cmp", Dyn(level));
  // Row 5: the cakes from whole to the last slice, and a cactus cake.
  for (int32_t state = 1; state <= 7; ++state) put(state, 5, "cake", Dyn(state));
  put(9, 5, "ccake", Dyn(3));
  // Row 8: a lit furnace, a chest, a sign, a brewing stand and the work tables.
  world->toSmelt.set(1, 8,
                     varnel::FurnaceRecord::make(varnel::ItemView::emptyItem(), varnel::ItemView::emptyItem(), Dyn(0),
                                                 Dyn(5), Dyn(8), varnel::ItemView::emptyItem()));
  put(1, 8, "oven");
  put(3, 8, "chest");
  world->signs.set(5, 8, Dyn("Bakery"));
  put(5, 8, "sign");
  put(7, 8, "brew");
  put(9, 8, "craft");
  put(11, 8, "enchant");
  put(13, 8, "echest");

  for (int32_t x = 0; x < 24; x += 8)
    for (int32_t y = 0; y < 16; y += 8) world->getChunk(x, y, true);
  frame();  // the blocks get their renderers
  for (int32_t x = 1; x <= 12; ++x)
    if (varnel::Block* vessel = world->getBlock(x, 2)) vessel->mouseOverEvent();
  auto picture = frame();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "containers-room.png").empty());
  EXPECT_EQ(world->states.get(1, 5).asInt(), 1);
  EXPECT_EQ(world->states.get(7, 5).asInt(), 7);
}

}  // namespace container_pictures_test
