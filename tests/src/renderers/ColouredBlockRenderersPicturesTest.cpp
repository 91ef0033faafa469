// Wool in every colour, a rainbow wall, carpets, wool and glass backdrops and beds in a small
// world on a real GL ES 2 context, with a row of item icons (dye, balloons, the bed, the compass
// and the clock), saved for a person to look at; a few texels are checked so that a picture that
// draws untinted, or a carpet drawn in the wrong rows, fails.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/Textures.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "world/World.hpp"

namespace coloured_block_renderers_pictures_test {

using quorant::Dyn;

constexpr uint32_t SKY = 0xFF8FB8DEu;

struct ColouredPictures : varnel_test::ChunkPictureTest {
  ColouredPictures() : ChunkPictureTest(SKY) {}
  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    // The rainbow reads the open world's tick, the dials its scene, spawn point and time.
    openRendererWorld();
  }
};

TEST_F(ColouredPictures, TheColouredKindsTheirBackdropsBedsAndDials) {
  const char* colours[] = {"red",    "green", "blue",   "brown", "cyan",   "lightblue", "lightgreen", "magenta",
                           "orange", "pink",  "purple", "white", "yellow", "lightgray", "gray",       "black"};
  // Row 12: wool in the sixteen plain colours; row 11: wool backdrops of the same.
  for (int32_t i = 0; i < 16; ++i) {
    put(i, 12, "cloth", Dyn(colours[i]));
    put(i, 11, "bdcloth", Dyn(colours[i]));
  }
  put(16, 12, "cloth");  // no colour: the picture as drawn
  // Rows 8 to 10: a rainbow wall, wool over its backdrop, at tick 90 (past the backdrop's first
  // frame: it is drawn again below).
  for (int32_t x = 0; x < 8; ++x)
    for (int32_t y = 8; y < 11; ++y) put(x, y, y == 9 && x > 3 ? "bdcloth" : "cloth", Dyn("rainbow"));
  // Rows 8 to 10 on the right: glass backdrops plain and stained, stained glass beside them.
  put(9, 10, "bdgs");
  for (int32_t i = 0; i < 8; ++i) put(10 + i, 10, "bdgs", Dyn(colours[i]));
  for (int32_t i = 0; i < 8; ++i) put(10 + i, 9, "gs", Dyn(colours[i]));
  // Row 6 on a stone floor: carpets, beds (red, blue, white, uncoloured).
  for (int32_t x = 0; x < 19; ++x) put(x, 5, "r");
  for (int32_t i = 0; i < 6; ++i) put(i, 6, "carpet", Dyn(colours[i * 2]));
  const char* beds[] = {"red", "blue", "white", ""};
  for (int32_t i = 0; i < 4; ++i) {
    put(7 + 3 * i, 6, "bed1", *beds[i] ? Dyn(beds[i]) : Dyn());
    put(8 + 3 * i, 6, "bed2", *beds[i] ? Dyn(beds[i]) : Dyn());
  }

  // The item icons: dye, carpet, balloons, the bed, glass backdrop, rainbow wool; the compass with
  // the spawn point up and to its right (its needle points there), the clock in the morning.
  dialsMorning();
  world->tick = 90;
  itemView("renderers.blocks.Q_Wool", item("dye", typed("blue")), 1, 0.7);
  itemView("renderers.blocks.Q_Carpet", item("carpet", typed("red")), 2.5, 0.7);
  itemView("renderers.blocks.Q_Balloon", item("bl", typed("red")), 4, 0.7);
  itemView("renderers.blocks.Q_Balloon", item("bl", typed("lightblue")), 5.5, 0.7);
  itemView("renderers.blocks.Q_Balloon", item("bl", typed("ghast")), 7, 0.7);
  itemView("renderers.blocks.Q_Bed", item("bed", typed("red")), 8.5, 0.7);
  itemView("renderers.blocks.Q_Bed", item("bed", typed("lightblue")), 10, 0.7);
  itemView("renderers.blocks.Q_Backdrop_Glass", item("bdgs", typed("blue")), 11.5, 0.7);
  itemView("renderers.blocks.Q_Wool", item("cloth", typed("rainbow")), 13, 0.7);
  itemView("renderers.blocks.Q_Compass", item("compass"), 14.5, 0.7);
  itemView("renderers.blocks.Q_Clock", item("clock"), 16, 0.7);
  itemView("renderers.blocks.Q_Wool", item("dye", typed("yellow")), 17.5, 0.7);
  // The dials at other readings: the compass toward the spawn straight up, the clock at night.
  world->spawnPoint = quorant::Point(10, -30);
  itemView("renderers.blocks.Q_Compass", item("compass"), 19, 0.7);
  world->tim = 70;
  itemView("renderers.blocks.Q_Clock", item("clock"), 20.5, 0.7);

  // A first frame makes every renderer, the second redraws the rainbow on its frame event.
  frame();
  for (int32_t x = 0; x < 8; ++x)
    for (int32_t y = 8; y < 11; ++y) world->getBlock(x, y, false)->renderer->update();
  auto picture = frame({itemIconsAt(20, 6, 338)});
  EXPECT_FALSE(varnel_test::savePicture(*picture, "coloured-block-renderers.png").empty());

  // Red wool is the wool picture times the table's red; its backdrop at 0.6 of that.
  EXPECT_TRUE(varnel_test::near(screenTexel(*picture, 0, 12, 5, 5), tintedTexel("wool", std::nullopt, 5, 5, "red"), 3));
  EXPECT_TRUE(
      varnel_test::near(screenTexel(*picture, 0, 11, 5, 5), tintedTexel("wool", std::nullopt, 5, 5, "red", 0.6), 3));
  // A carpet is its picture's top rows along the bottom of its cell, sky above it.
  const varnel_test::Rgba sky{0x8F, 0xB8, 0xDE, 0xFF};
  EXPECT_TRUE(varnel_test::near(screenTexel(*picture, 0, 6, 8, 8), sky, 2));
  EXPECT_FALSE(varnel_test::near(screenTexel(*picture, 0, 6, 8, 15), sky, 2));
  // The blue bed's blanket is blue; its pillow stays white.
  const varnel_test::Rgba blanket = screenTexel(*picture, 11, 6, 4, 8);
  EXPECT_GT(blanket[2], 150);
  EXPECT_LT(blanket[0], 20);
  EXPECT_TRUE(shows(*picture, 10, 6, 5, 6, "bed", "frame_left", 5, 6));
}

}  // namespace coloured_block_renderers_pictures_test
