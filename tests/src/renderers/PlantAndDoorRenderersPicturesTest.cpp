// Plants, dirt and grass, a portal in its frame, doors of every kind open and closed and hung
// either way, and anvils in a small world on a real GL ES 2 context, with a row of item icons,
// saved for a person to look at; a few texels are checked so that a picture that draws nothing,
// the wrong side or an opaque glow fails.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/Textures.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "world/World.hpp"

namespace plant_and_door_renderers_pictures_test {

using quorant::Dyn;

constexpr uint32_t PLANT_PICTURES_SKY = 0xFF8FB8DEu;
const varnel_test::Rgba SKY{0x8F, 0xB8, 0xDE, 0xFF};

struct PlantAndDoorPictures : varnel_test::ChunkPictureTest {
  PlantAndDoorPictures() : ChunkPictureTest(PLANT_PICTURES_SKY) {}
  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    // Shrubs, cacti, stems and doors look at their neighbours in the open world; the plants' sides
    // and the dirt's turns come from a fixed, mixed sequence.
    openRendererWorld([n = 0]() mutable { return ((n++ * 3) % 8) / 8.0 + 0.01; });
  }
  // A door's two cells, the lower one's state hanging both.
  void door(int32_t x, int32_t y, const char* lower, const char* upper, int hang) {
    put(x, y, lower, Dyn(hang));
    put(x, y + 1, upper);
  }
};

TEST_F(PlantAndDoorPictures, PlantsDirtAPortalDoorsAndAnvilsWithTheirItemIcons) {
  // The item icons cover the bottom rows: the ground is stone, then two rows of dirt with grass
  // on the left part, sand and farmland on the right.
  for (int32_t x = 0; x < 19; ++x) {
    put(x, 2, "r");
    put(x, 3, "dt", x % 5 == 0 ? Dyn(1) : Dyn());
    if (x < 8)
      put(x, 4, "dt", Dyn(1));
    else if (x == 8)
      put(x, 4, "dtg");  // the grass kind without a state value: bare
    else if (x < 12)
      put(x, 4, "sd");
    else
      put(x, 4, "farm");
  }
  // Row 5: the flowers and small plants on grass, a shrub on grass and one on sand, a cactus
  // column and a lone cactus, and stems: growing, bent to a pumpkin on their right and to a melon
  // on their left.
  plantRow(0, 5);
  // A portal two wide and three high in an obsidian frame; frames of the End portal with and
  // without their eye above it.
  for (int32_t y = 7; y <= 11; ++y) {
    put(0, y, "ob");
    put(3, y, "ob");
  }
  for (int32_t x = 1; x <= 2; ++x) {
    put(x, 7, "ob");
    put(x, 11, "ob");
    for (int32_t y = 8; y <= 10; ++y) put(x, y, "portal");
  }
  put(0, 13, "pf");
  put(1, 13, "pf", Dyn(2));
  // A lone portal cell: its glow over the air above.
  put(2, 12, "portal");
  // Doors on a stone step, each kind closed and open, hung one way and the other.
  for (int32_t x = 5; x < 18; ++x) put(x, 8, "r");
  door(5, 9, "dr3", "dr4", 1);
  door(6, 9, "dr3", "dr4", 2);
  door(7, 9, "dr1", "dr2", 1);
  door(8, 9, "dr1", "dr2", 2);
  door(10, 9, "idr3", "idr4", 1);
  door(11, 9, "idr3", "idr4", 2);
  door(12, 9, "idr1", "idr2", 2);
  door(14, 9, "bdr3", "bdr4", 1);
  door(15, 9, "bdr3", "bdr4", 2);
  door(16, 9, "bdr1", "bdr2", 2);
  // Anvils, new to nearly broken, on stone.
  for (int32_t x = 5; x < 9; ++x) put(x, 11, "r");
  for (int32_t s = 1; s <= 3; ++s) put(4 + s, 12, "anvil", Dyn(s));

  auto view = [this](const char* renderer, Dyn it, double x, double y) { itemView(renderer, it, x, y); };
  view("renderers.blocks.Q_Dirt", item("dt"), 1, 0.7);
  view("renderers.blocks.Q_Dirt", item("dtg"), 2.5, 0.7);
  view("renderers.blocks.Q_Foliage", item("fw2"), 4, 0.7);
  view("renderers.blocks.Q_Shrub", item("shrub"), 5.5, 0.7);
  view("renderers.blocks.Q_Cactus", item("ct"), 7, 0.7);
  view("renderers.blocks.Q_CropStem", item("pseed"), 8.5, 0.7);
  view("renderers.blocks.Q_Portal", item("portal"), 10, 0.7);
  view("renderers.blocks.Q_Door", item("dr"), 11.5, 0.7);
  view("renderers.blocks.Q_Door", item("idr"), 13, 0.7);
  view("renderers.blocks.Q_Door", item("bbdr"), 14.5, 0.7);
  for (int d = 1; d <= 3; ++d)
    view("renderers.blocks.Q_Anvil", item("anvil", Dyn::record({{"damage", Dyn(d)}})), 14.5 + 1.5 * d, 0.7);

  world->tick = 20;
  auto picture = frame({itemIconsAt(20, 6, 338)});
  EXPECT_FALSE(varnel_test::savePicture(*picture, "plant-and-door-renderers.png").empty());

  // The portal lets the sky through; its glow over the cell above is strongest at the bottom
  // and fades to nothing at the top.
  const varnel_test::Rgba portal = screenTexel(*picture, 2, 12, 8, 8);
  EXPECT_FALSE(varnel_test::near(portal, SKY, 2));
  EXPECT_GT(portal[2], 0x90) << "some of the sky's blue shows through";
  EXPECT_TRUE(varnel_test::near(screenTexel(*picture, 2, 13, 8, 0), SKY, 2));
  const varnel_test::Rgba glow = screenTexel(*picture, 2, 13, 8, 15);
  EXPECT_FALSE(varnel_test::near(glow, SKY, 2));
  EXPECT_GT(glow[2], 0x90) << "see-through";
  // A closed door and the same door hung the other way show mirrored pictures; an upper half
  // hangs as its lower half.
  EXPECT_TRUE(shows(*picture, 5, 9, 12, 1, "wooden_door", "closed_bottom", 12, 1));
  EXPECT_TRUE(shows(*picture, 6, 9, 3, 1, "wooden_door", "closed_bottom", 12, 1));
  EXPECT_TRUE(shows(*picture, 6, 10, 15, 8, "wooden_door", "closed_top", 0, 8));
  // The attached stem with its pumpkin to the right bends as drawn; the melon's on its left,
  // mirrored.
  EXPECT_TRUE(shows(*picture, 14, 5, 15, 6, "pumpkin_seed", "crop_attached", 15, 6));
  EXPECT_TRUE(shows(*picture, 17, 5, 0, 6, "melon_seed", "crop_attached", 15, 6));
  // Grass fringe over dirt: its top row green, the dirt below it.
  EXPECT_TRUE(shows(*picture, 2, 4, 4, 0, "dirt", "grass", 4, 0));
  EXPECT_FALSE(shows(*picture, 8, 4, 4, 0, "dirt", "grass", 4, 0)) << "a grass kind without a state is bare";
  // The cactus column's top cell alone shows the top; the lone cactus is its own top.
  EXPECT_TRUE(shows(*picture, 10, 7, 7, 0, "cactus", "top", 7, 0));
  EXPECT_TRUE(shows(*picture, 10, 6, 7, 0, "cactus", std::nullopt, 7, 0));
  EXPECT_TRUE(shows(*picture, 11, 5, 7, 0, "cactus", "top", 7, 0));
  // The End portal frame with its eye.
  auto [ex, ey] = firstOpaque("portal_frame", "eye");
  EXPECT_TRUE(shows(*picture, 1, 13, ex, ey, "portal_frame", "eye", ex, ey));
}

}  // namespace plant_and_door_renderers_pictures_test
