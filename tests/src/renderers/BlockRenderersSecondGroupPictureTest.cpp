// One world holding every renderer of the liquids, wire, fences, fire, plants, dirt, portals,
// doors, anvils, the wool family, beds and glass backdrops, with a row of their item icons, drawn
// on a real GL ES 2 context at a fixed tick with the random source seeded, and saved for a person
// to look at. A few texels are checked so that a picture that draws nothing, or the wrong state,
// fails.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Random.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/Textures.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "world/World.hpp"

namespace block_renderers_second_group_picture_test {

using quorant::Dyn;
using varnel_test::Rgba;

constexpr uint32_t SKY_ARGB = 0xFF8FB8DEu;
const Rgba SKY{0x8F, 0xB8, 0xDE, 0xFF};
// Twice the window each way: 36.8 cells across and 27.6 up at zoom 30.
constexpr int WIDTH = 1104;
constexpr int HEIGHT = 828;
// The item icons' row across the top, one cell an icon.
constexpr double ICON_SCALE = 30;
constexpr double ICON_TOP = 12;
constexpr double ICON_STEP = 1.3;

const char* const COLOURS[] = {"red",        "green",     "blue",   "brown", "cyan",   "lightblue",
                               "lightgreen", "magenta",   "orange", "pink",  "purple", "white",
                               "yellow",     "lightgray", "gray",   "black", "rainbow"};
constexpr int32_t COLOUR_COUNT = 17;

struct SecondGroupPicture : varnel_test::ChunkPictureTest {
  SecondGroupPicture() : ChunkPictureTest(SKY_ARGB, WIDTH, HEIGHT) {}
  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    world->worldHeight = 30;
    // The whole canvas over cells 0 to 36 across and 0 to 26 up.
    makeOpenGame(18.4, -13.8);
    // Turned dirt, mirrored plants, stem facings and flame frames from one seeded source.
    quorant::Random::reset(39);
  }
  // A liquid cell with its level pair (left edge, right edge).
  void liquid(int32_t x, int32_t y, const char* id, int left, int right) {
    world->water.set(x, y, Dyn::array({Dyn(left), Dyn(right)}));
    put(x, y, id);
  }
  // Wire carrying a signal of `strength`.
  void wire(int32_t x, int32_t y, int strength) {
    world->hasSignal.set(x, y, Dyn::array({Dyn(strength), Dyn(0)}));
    put(x, y, "rsd");
  }
  // A door's two cells, the lower one's state hanging both.
  void door(int32_t x, int32_t y, const char* lower, const char* upper, int hang) {
    put(x, y, lower, Dyn(hang));
    put(x, y + 1, upper);
  }
  // The item icon of a kind, drawn by the renderer the game picks for its items, in slot `slot`
  // of the row.
  void icon(int slot, const char* type, Dyn extras = Dyn()) {
    itemView(varnel::BlockData::getItemRenderer(type)->name, item(type, std::move(extras)), 0.4 + ICON_STEP * slot, 0);
  }
  // The screen's colour at (fx, fy) of icon slot `slot`, in fractions of the icon.
  static Rgba iconAt(const quorant::Image& picture, int slot, double fx, double fy) {
    return varnel_test::sceneAt(picture, static_cast<int>((0.4 + ICON_STEP * slot + fx) * ICON_SCALE),
                                static_cast<int>(ICON_TOP + fy * ICON_SCALE));
  }
  bool isSky(const quorant::Image& picture, int32_t x, int32_t y, int tx, int ty) const {
    return varnel_test::near(screenTexel(picture, x, y, tx, ty), SKY, 2);
  }
};

TEST_F(SecondGroupPicture, EveryRendererOfTheSecondGroupAndTheirItemIcons) {
  for (int32_t x = 0; x <= 36; ++x) put(x, 0, "r");

  // Rows 1 to 5, liquids. Water: a pool on a ledge falls off its edge and runs along the floor,
  // its surface sloping down to the floor.
  for (int32_t x = 0; x <= 1; ++x) {
    put(x, 1, "r");
    put(x, 2, "r");
    liquid(x, 3, "wr", 10, 10);
  }
  for (int32_t y = 1; y <= 3; ++y) liquid(2, y, "wr", 9, 9);
  const int waterRun[][2] = {{9, 8}, {8, 7}, {7, 6}, {6, 5}, {5, 4}, {4, 3}};
  for (int32_t i = 0; i < 6; ++i) liquid(3 + i, 1, "wr", waterRun[i][0], waterRun[i][1]);
  // Lava the other way: off a ledge on the right, running to the left.
  for (int32_t x = 16; x <= 17; ++x) {
    put(x, 1, "r");
    put(x, 2, "r");
    liquid(x, 3, "la", 10, 10);
  }
  for (int32_t y = 1; y <= 3; ++y) liquid(15, y, "la", 9, 9);
  const int lavaRun[][2] = {{8, 9}, {7, 8}, {6, 7}, {5, 6}};
  for (int32_t i = 0; i < 4; ++i) liquid(14 - i, 1, "la", lavaRun[i][0], lavaRun[i][1]);
  // Acid falling from the shelf into a stone basin, heaped under the column.
  for (int32_t y = 1; y <= 2; ++y) {
    put(19, y, "r");
    put(25, y, "r");
  }
  for (int32_t x = 20; x <= 24; ++x) liquid(x, 1, "ad", 10, 10);
  const int acidSurface[][2] = {{6, 7}, {7, 8}, {9, 9}, {8, 7}, {7, 6}};
  for (int32_t i = 0; i < 5; ++i) liquid(20 + i, 2, "ad", acidSurface[i][0], acidSurface[i][1]);
  for (int32_t y = 3; y <= 5; ++y) liquid(22, y, "ad", 9, 9);

  // Rows 1 to 4 on the right, wire at rising strengths up a flight of steps and down, and in a
  // pit with wire on both rims.
  const int32_t steps[] = {1, 2, 3, 2, 1};
  for (int32_t i = 0; i < 5; ++i)
    for (int32_t y = 1; y <= steps[i]; ++y) put(27 + i, y, "r");
  const int32_t wireRow[] = {1, 2, 3, 4, 3, 2, 1};
  const int strengths[] = {0, 2, 5, 8, 10, 13, 16};
  for (int32_t i = 0; i < 7; ++i) wire(26 + i, wireRow[i], strengths[i]);
  put(34, 1, "r");
  put(36, 1, "r");
  wire(34, 2, 4);
  wire(35, 1, 15);
  wire(36, 2, 16);

  // Row 6, a stone shelf with planks and netherrack let in for the fires on it; row 9 another.
  for (int32_t x = 0; x <= 36; ++x) {
    put(x, 6, x == 1 || x == 12 ? "wp" : (x == 15 ? "n" : "r"));
    if (x != 32) put(x, 9, "r");
  }
  // Row 7, fire beside planks: below, on its left, on its right, above (a beam under the shelf),
  // on all four sides, and on netherrack.
  put(1, 7, "fire");
  put(3, 7, "wp");
  put(4, 7, "fire");
  put(6, 7, "fire");
  put(7, 7, "wp");
  for (int32_t x = 8; x <= 10; ++x) put(x, 8, "wp");
  put(9, 7, "fire");
  put(11, 7, "wp");
  put(13, 7, "wp");
  put(12, 8, "wp");
  put(12, 7, "fire");
  put(15, 7, "fire");
  // Rows 7 and 8, doors of each kind closed and open, hung one way and the other.
  door(17, 7, "dr3", "dr4", 1);
  door(18, 7, "dr3", "dr4", 2);
  door(19, 7, "dr1", "dr2", 1);
  door(20, 7, "dr1", "dr2", 2);
  door(22, 7, "idr3", "idr4", 1);
  door(23, 7, "idr3", "idr4", 2);
  door(24, 7, "idr1", "idr2", 2);
  door(26, 7, "bdr3", "bdr4", 1);
  door(27, 7, "bdr3", "bdr4", 2);
  door(28, 7, "bdr1", "bdr2", 1);
  // Anvils new to nearly broken; frames of the End portal without and with their eye.
  for (int32_t s = 1; s <= 3; ++s) put(29 + s, 7, "anvil", Dyn(s));
  put(34, 7, "pf");
  put(35, 7, "pf", Dyn(2));

  // Rows 10 to 14 on the left, a portal two wide and three high in its obsidian frame.
  for (int32_t y = 10; y <= 14; ++y)
    for (int32_t x = 0; x <= 3; ++x) put(x, y, x == 0 || x == 3 || y == 10 || y == 14 ? "ob" : "portal");
  // Row 10, fences and bars on the shelf: a lone post; a run with its ends; one against stone;
  // two beside a closed gate; a run of bars, a lone bar, a bar against stone; nether fences; a
  // fence run ending over the gap in the shelf; kinds that do not join each other.
  put(5, 10, "fnc");
  for (int32_t x = 7; x <= 9; ++x) put(x, 10, "fnc");
  put(11, 10, "fnc");
  put(12, 10, "r");
  put(14, 10, "fnc");
  put(15, 10, "fncg", Dyn(false));
  put(16, 10, "fnc");
  for (int32_t x = 18; x <= 20; ++x) put(x, 10, "ibar");
  put(22, 10, "ibar");
  put(24, 10, "ibar");
  put(25, 10, "r");
  put(27, 10, "nfnc");
  put(28, 10, "nfnc");
  put(31, 10, "fnc");
  put(32, 10, "fnc");
  put(34, 10, "fnc");
  put(35, 10, "ibar");
  put(36, 10, "nfnc");

  // Row 12 dirt, grassed by its state value (a grass id without one is bare, plain dirt has
  // none), sand and farmland; rows 13 to 15 the plants on it (a shrub on grass and one on sand),
  // a stem growing without a facing, and a meadow.
  for (int32_t x = 5; x <= 36; ++x) {
    put(x, 11, "r");
    if (x == 13)
      put(x, 12, "dtg");
    else if (x >= 14 && x <= 16)
      put(x, 12, "sd");
    else if (x >= 17 && x <= 23)
      put(x, 12, "farm");
    else
      put(x, 12, "dt", x >= 24 && x <= 26 ? Dyn() : Dyn(1));
  }
  plantRow(5, 13);
  world->wheat.set(23, 13, Dyn(4));
  put(23, 13, "wseed");
  const char* meadow[] = {"lgr", "", "fw1", "lgr", "", "fw2", "lgr", "", "ms2", "lgr"};
  for (int32_t i = 0; i < 10; ++i)
    if (*meadow[i]) put(27 + i, 13, meadow[i]);

  // Row 16 a stone shelf; row 17 on it carpets in every colour of the table and two beds; row 18
  // wool backdrops in every colour and glass backdrops plain and stained; row 19 wool in every
  // colour and one uncoloured; rows 19 and 20 a rainbow wall.
  for (int32_t x = 0; x <= 36; ++x) put(x, 16, "r");
  for (int32_t i = 0; i < COLOUR_COUNT; ++i) {
    put(i, 17, "carpet", Dyn(COLOURS[i]));
    put(i, 18, "bdcloth", Dyn(COLOURS[i]));
    put(i, 19, "cloth", Dyn(COLOURS[i]));
  }
  put(17, 19, "cloth");
  put(19, 17, "bed1", Dyn("red"));
  put(20, 17, "bed2", Dyn("red"));
  put(22, 17, "bed1", Dyn("blue"));
  put(23, 17, "bed2", Dyn("blue"));
  put(19, 18, "bdgs");
  for (int32_t i = 0; i < 16; ++i) put(20 + i, 18, "bdgs", Dyn(COLOURS[i]));
  for (int32_t x = 25; x <= 32; ++x)
    for (int32_t y = 19; y <= 20; ++y) put(x, y, "cloth", Dyn("rainbow"));

  // The item icons along the top, as the game draws them in an inventory.
  dialsMorning();
  world->tick = 52;
  const char* plainIcons[] = {"wr",  "la",  "ad",    "fire", "fnc",    "nfnc", "ibar", "dt",
                              "dtg", "fw2", "shrub", "ct",   "portal", "dr",   "idr",  "bbdr"};
  int slot = 0;
  for (const char* type : plainIcons) icon(slot++, type);
  icon(slot++, "anvil", Dyn::record({{"damage", Dyn(2)}}));
  icon(slot++, "cloth", typed("red"));
  icon(slot++, "cloth", typed("rainbow"));
  icon(slot++, "carpet", typed("blue"));
  icon(slot++, "dye", typed("yellow"));
  icon(slot++, "bdcloth", typed("green"));
  icon(slot++, "bl", typed("pink"));
  icon(slot++, "bl", typed("ghast"));
  icon(slot++, "bed", typed("lightblue"));
  icon(slot++, "bdgs", typed("purple"));
  icon(slot++, "compass");
  icon(slot++, "clock");

  auto picture = frame({itemIconsAt(ICON_SCALE, 0, ICON_TOP)});
  const std::string saved = varnel_test::savePicture(*picture, "block-renderers-2.png");
  EXPECT_FALSE(saved.empty());

  // Water: a falling cell is full to its top; the first cell of the run slopes from its top at
  // the left to 0.47 of a cell down at the right; the last one reaches the floor at its right.
  EXPECT_FALSE(isSky(*picture, 2, 2, 8, 0));
  EXPECT_FALSE(isSky(*picture, 3, 1, 1, 1));
  EXPECT_TRUE(isSky(*picture, 3, 1, 14, 5));
  EXPECT_FALSE(isSky(*picture, 3, 1, 14, 10));
  EXPECT_TRUE(isSky(*picture, 8, 1, 14, 13));
  const Rgba water = screenTexel(*picture, 1, 3, 8, 8);
  EXPECT_GT(water[2], water[0]) << "water is blue";
  // Lava [6, 7] runs down to the left: sky over its left half, lava in its right bottom corner.
  EXPECT_TRUE(isSky(*picture, 12, 1, 2, 9));
  const Rgba lava = screenTexel(*picture, 12, 1, 13, 14);
  EXPECT_GT(lava[0], lava[2]) << "lava is red";
  // Fire: the left flame reaches only 0.6 into its cell, the right one likewise from its right;
  // the flame under a beam hangs in the top of its cell; a fire closed in by planks burns.
  EXPECT_TRUE(isSky(*picture, 4, 7, 14, 12));
  EXPECT_TRUE(isSky(*picture, 6, 7, 1, 12));
  EXPECT_FALSE(isSky(*picture, 9, 7, 8, 0));
  EXPECT_TRUE(isSky(*picture, 9, 7, 8, 12));
  EXPECT_FALSE(isSky(*picture, 12, 7, 8, 14));

  // Wire: the first wire, unpowered, climbs the step on its right (the wall picture mirrored)
  // with its red at 0.4; the wire at strength 13, climbing on its left, is redder than the one at
  // 2.
  auto [wx, wy] = firstOpaque("redstone", "wall");
  const Rgba climbing = screenTexel(*picture, 26, 1, 15 - wx, wy);
  const Rgba wallTexel = opaque(atlasTexel("redstone", "wall", wx, wy));
  EXPECT_NEAR(climbing[0], std::lround(wallTexel[0] * 0.4), 3);
  EXPECT_NEAR(climbing[1], wallTexel[1], 3);
  EXPECT_GT(screenTexel(*picture, 31, 2, wx, wy)[0], screenTexel(*picture, 27, 2, 15 - wx, wy)[0]);

  // Fences: the lone post is two texels wide in the middle; the run's left end shows the end
  // picture; a bar against stone reaches it; the fence over the gap is cropped, not ended.
  EXPECT_TRUE(isSky(*picture, 5, 10, 3, 8));
  EXPECT_TRUE(isSky(*picture, 5, 10, 12, 8));
  auto [ex, ey] = firstOpaque("fence", "end");
  EXPECT_TRUE(shows(*picture, 7, 10, ex, ey, "fence", "end", ex, ey));
  EXPECT_TRUE(shows(*picture, 9, 10, 15 - ex, ey, "fence", "end", ex, ey));
  int barRows = 0;
  int fenceRows = 0;
  for (int ty = 0; ty < 16; ++ty) {
    if ((atlasTexel("iron_bars", std::nullopt, 15, ty) >> 24) == 0xFF) {
      EXPECT_TRUE(shows(*picture, 24, 10, 15, ty, "iron_bars", std::nullopt, 15, ty)) << ty;
      EXPECT_TRUE(isSky(*picture, 24, 10, 0, ty)) << ty;
      ++barRows;
    }
    if ((atlasTexel("fence", std::nullopt, 0, ty) >> 24) == 0xFF) {
      EXPECT_TRUE(shows(*picture, 32, 10, 0, ty, "fence", std::nullopt, 0, ty)) << ty;
      EXPECT_TRUE(isSky(*picture, 32, 10, 15, ty)) << ty;
      ++fenceRows;
    }
  }
  EXPECT_GT(barRows, 0);
  EXPECT_GT(fenceRows, 0);

  // The portal lets the sky through its picture; the eye is in the second End portal frame.
  const Rgba portal = screenTexel(*picture, 1, 12, 8, 8);
  EXPECT_FALSE(varnel_test::near(portal, SKY, 2));
  auto [px, py] = firstOpaque("portal_frame", "eye");
  EXPECT_TRUE(shows(*picture, 35, 7, px, py, "portal_frame", "eye", px, py));
  EXPECT_TRUE(shows(*picture, 34, 7, px, py, "portal_frame", std::nullopt, px, py));
  // A door hung the other way is its mirror.
  EXPECT_TRUE(shows(*picture, 17, 7, 12, 1, "wooden_door", "closed_bottom", 12, 1));
  EXPECT_TRUE(shows(*picture, 18, 7, 3, 1, "wooden_door", "closed_bottom", 12, 1));

  // Colours: blue wool is the wool picture times the table's blue; its carpet a strip along the
  // bottom of its cell; the blue bed's blanket blue.
  EXPECT_TRUE(
      varnel_test::near(screenTexel(*picture, 2, 19, 5, 5), tintedTexel("wool", std::nullopt, 5, 5, "blue"), 3));
  EXPECT_TRUE(isSky(*picture, 2, 17, 8, 8));
  EXPECT_FALSE(isSky(*picture, 2, 17, 8, 15));
  const Rgba blanket = screenTexel(*picture, 23, 17, 4, 8);
  EXPECT_GT(blanket[2], 150);
  EXPECT_LT(blanket[0], 20);

  // The icons: the water icon is water; the door icon, the open door at half size, stands in the
  // middle half of its cell.
  const Rgba waterIcon = iconAt(*picture, 0, 0.5, 0.5);
  EXPECT_GT(waterIcon[2], waterIcon[0]);
  int doorInside = 0;
  for (int column = 0; column < ICON_SCALE; ++column) {
    const double fx = (column + 0.5) / ICON_SCALE;
    const bool sky = varnel_test::near(iconAt(*picture, 13, fx, 0.3), SKY, 2);
    if (fx < 0.24 || fx > 0.76)
      EXPECT_TRUE(sky) << fx;
    else if (!sky)
      ++doorInside;
  }
  EXPECT_GT(doorInside, 0);
}

}  // namespace block_renderers_second_group_picture_test
