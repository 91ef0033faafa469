// The block renderers of stairs, pistons, gates, redstone torches, lanterns, furniture, the
// healing crystal, TNT, magma, glass, crops and carts in a small world on a real GL ES 2 context,
// with a row of item icons, saved for a person to look at; a few texels are checked so that a
// picture that draws nothing, or the wrong state, fails.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "blocks/Block.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/blocks/Q_Cauldron.hpp"
#include "renderers/blocks/Q_HealingCrystal.hpp"
#include "renderers/blocks/Q_TNT.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "world/World.hpp"

namespace block_renderers_pictures_test {

using quorant::Dyn;
using varnel::Textures;

constexpr uint32_t BLOCK_PICTURES_SKY = 0xFF8FB8DEu;
constexpr uint32_t BLOCK_PICTURES_NIGHT = 0xFF101828u;

struct BlockPictures : varnel_test::ChunkPictureTest {
  explicit BlockPictures(uint32_t backdrop = BLOCK_PICTURES_SKY) : ChunkPictureTest(backdrop) {}
  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    // Gates, torches and lanterns ask the open world screen; the random facings of crops and lily
    // pads come from a fixed, mixed sequence.
    openRendererWorld([n = 0]() mutable { return ((n++ * 7) % 10) / 10.0 + 0.05; });
  }
  // The renderer of a drawn cell.
  template <class T>
  T& rendererAt(int32_t x, int32_t y) {
    varnel::Block* block = world->getBlock(x, y, false);
    EXPECT_NE(block, nullptr) << x << ", " << y;
    EXPECT_TRUE(block && block->renderer) << x << ", " << y;
    return dynamic_cast<T&>(*block->renderer);
  }
  // The world screen's glow pool, placed by the world camera as the frame places it.
  quorant::Ref<quorant::QuadPoolEntity> glowPool() {
    game->worldCamera().apply(game->worldView.worldGradientEntity->transform, std::nullopt, scene->get_width(),
                              scene->get_height(), true);
    return game->worldView.worldGradientEntity;
  }
};

TEST_F(BlockPictures, EachRendererInItsStatesAndARowOfItemIcons) {
  // A stone floor, and walls for what hangs on them.
  for (int32_t x = 0; x < 19; ++x) put(x, 0, "r");
  // Row 13: stairs in four shapes and materials, pistons facing each way, dispensers.
  put(0, 13, "staircs", Dyn(1));
  put(1, 13, "stairr", Dyn(2));
  put(2, 13, "stairbrick", Dyn(3));
  put(3, 13, "stairwp", Dyn(4));
  put(4, 13, "stairib", Dyn(1));
  put(5, 13, "stairbbb", Dyn(2));
  for (int32_t i = 0; i < 4; ++i) put(7 + i, 13, i % 2 ? "spiston" : "piston", Dyn(i + 1));
  put(11, 13, "piston1", Dyn(2));
  put(12, 13, "piston2", Dyn(2));
  for (int32_t i = 0; i < 4; ++i) put(14 + i, 13, i < 2 ? "dispense" : "dropper", Dyn(i + 1));
  // Row 11: gates between fences, beside air, closed; nether gates; redstone torches on the
  // floor and on walls, lit and dark; coral lanterns.
  put(0, 11, "fnc");
  put(1, 11, "fncg");
  put(2, 11, "fnc");
  put(4, 11, "fncg", Dyn(false));  // air on both sides: cut on both
  put(6, 11, "nfnc");
  put(7, 11, "nfncg");
  put(8, 11, "fnc");  // the other kind: the nether gate is cut on that side
  put(10, 10, "r");
  put(10, 11, "rstorch", Dyn(1));  // stands on unpowered stone: lit
  world->hasSignal.set(11, 10, Dyn::array({Dyn(15), Dyn(0)}));
  put(11, 10, "r");
  put(11, 11, "rstorch", Dyn(1));  // on a powered block: dark
  put(12, 11, "r");
  put(13, 11, "rstorch", Dyn(2));  // on the wall to its left
  world->hasSignal.set(15, 11, Dyn::array({Dyn(7), Dyn(0)}));
  put(15, 11, "r");
  put(14, 11, "rstorch", Dyn(3));  // on a powered wall to its right: dark
  put(16, 10, "r");
  put(16, 11, "lant", Dyn(1));
  put(17, 11, "r");
  put(18, 11, "lant", Dyn(3));
  // Row 8: the enchantment table, cauldron and composter (hovered below), brewing stands with
  // none to three bottles, cakes eaten down.
  put(0, 8, "enchant");
  put(1, 8, "cauldron");
  put(2, 8, "cmp");
  put(3, 8, "cmp");
  auto bottles = [](int n) {
    Dyn output = Dyn::array({});
    for (int i = 0; i < 3; ++i)
      output.push(i < n ? item("potion", Dyn::record({{"type", Dyn("swiftness")}}))
                        : Dyn::array({Dyn("air"), Dyn(0), Dyn(0), Dyn::record()}));
    return Dyn::record({{"output", output}});
  };
  for (int32_t n = 0; n < 4; ++n) {
    world->toBrew.set(5 + n, 8, bottles(n));
    put(5 + n, 8, "brew");
  }
  put(10, 8, "cake", Dyn(1));
  put(11, 8, "cake", Dyn(4));
  put(12, 8, "cake", Dyn(7));
  put(13, 8, "ccake", Dyn(3));
  // Row 6: the healing crystal (its beam aimed below), magma, glass plain and stained, backdrops.
  put(0, 6, "hcl");
  put(4, 6, "magma");
  put(5, 6, "magma");
  put(7, 6, "gs");
  const char* colours[] = {"red", "orange", "yellow", "lime", "lightblue", "blue", "purple", "pink"};
  for (int32_t i = 0; i < 8; ++i) put(8 + i, 6, "gs", Dyn(colours[i]));
  put(16, 6, "bdr");
  put(17, 6, "bdwp");
  put(18, 6, "bdbricks");
  // Rows 3 and 4: crop rows on farmland at their stages; nether wart on soul sand; lily pads on a
  // pond.
  for (int32_t x = 0; x < 12; ++x) put(x, 3, x < 10 ? "farm" : "ssd");
  for (int32_t g = 1; g <= 7; ++g) {
    world->wheat.set(g - 1, 4, Dyn(g));
    put(g - 1, 4, "seed");
  }
  world->wheat.set(7, 4, Dyn(7));
  put(7, 4, "carrot");
  world->wheat.set(8, 4, Dyn(7));
  put(8, 4, "potato");
  world->wheat.set(9, 4, Dyn(7));
  put(9, 4, "bseed");
  world->wheat.set(10, 4, Dyn(3));
  put(10, 4, "nw");
  world->wheat.set(11, 4, Dyn(7));
  put(11, 4, "nw");
  for (int32_t x = 13; x < 19; ++x) {
    put(x, 2, "r");
    put(x, 3, "wr");
  }
  for (int32_t x = 13; x < 19; x += 1)
    if (x != 15) put(x, 4, "lp");
  // A placed barrier: nothing to see.
  put(6, 6, "b");

  // The item icons on a pool of their own along the bottom, two cells a picture.
  auto view = [this](const char* renderer, Dyn it, double x, double y) -> varnel::Q_Base& {
    return itemView(renderer, it, x, y);
  };
  view("renderers.blocks.Q_Minecart", item("cart"), 1, 0.7);
  view("renderers.blocks.Q_Minecart", item("raft"), 3.5, 0.7);
  view("renderers.blocks.Q_Minecart_Block", item("cartTNT"), 6, 0.7);
  view("renderers.blocks.Q_Minecart_Block", item("cartchest"), 8.5, 0.7);
  view("renderers.blocks.Q_Minecart_Block", item("cartoven"), 11, 0.7);
  view("renderers.blocks.Q_Barrier", item("b"), 13, 0.7);
  view("renderers.blocks.Q_Glass", item("gs", Dyn::record({{"type", Dyn("blue")}})), 14.5, 0.7);
  view("renderers.blocks.Q_Stairs", item("stairwp"), 16, 0.7);
  view("renderers.blocks.Q_Gate", item("nfncg"), 17.5, 0.7);
  view("renderers.blocks.Q_Piston", item("piston"), 19, 0.7);
  view("renderers.blocks.Q_Dispenser", item("dispense"), 20.5, 0.7);
  view("renderers.blocks.Q_EnchantmentTable", item("enchant"), 22, 0.7);
  view("renderers.blocks.Q_Magma", item("magma"), 23.5, 0.7);
  view("renderers.blocks.Q_Cake", item("cake"), 25, 0.7);
  // Lit TNT as the falling entity draws it: unlit, early in the fuse (flashing) and swelling at
  // the end.
  view("renderers.blocks.Q_TNT", item("TNT"), 1, 2.1);
  auto& flash = static_cast<varnel::Q_TNT&>(view("renderers.blocks.Q_TNT", item("TNT"), 2.5, 2.1));
  flash.fusePercentage = 0.07;
  flash.update();
  auto& swell = static_cast<varnel::Q_TNT&>(view("renderers.blocks.Q_TNT", item("TNT"), 4.25, 2.1));
  swell.fusePercentage = 0.96;
  swell.update();

  // A first frame makes every renderer; then the pointer rests on the cauldron and composters,
  // the crystal beams at a player standing up and to the right, the magma glows at tick 45.
  world->tick = 45;
  frame();
  auto hover = [this](int32_t x, int32_t y, double level) {
    auto& r = rendererAt<varnel::Q_Cauldron>(x, y);
    r.state = level;
    r.exposed = true;
    r.update();
  };
  hover(1, 8, 0.25 + 0.25 * 2);
  hover(2, 8, 0.125 + 0.875 * 2 / 5);
  hover(3, 8, 1);
  auto& crystal = rendererAt<varnel::Q_HealingCrystal>(0, 6);
  crystal.rotation = -33;
  crystal.width = 3.6;
  crystal.alpha = 1;
  crystal.update();
  rendererAt<varnel::Q_Base>(4, 6).update();

  // The lanterns' glow is shown at night, in the picture below: over daylight it would tint
  // every texel this picture checks.
  auto picture = frame({itemIconsAt(20, 6, 338)});
  EXPECT_FALSE(varnel_test::savePicture(*picture, "block-renderers.png").empty());

  // A stair's raised quarter on the right, sky on its left.
  EXPECT_TRUE(shows(*picture, 0, 13, 12, 4, "cobblestone", std::nullopt, 12, 4));
  EXPECT_TRUE(varnel_test::near(screenTexel(*picture, 0, 13, 3, 3), {0x8F, 0xB8, 0xDE, 0xFF}, 2));
  // The lit and the dark redstone torch.
  auto [lx, ly] = firstOpaque("redstone_torch", "floor_on");
  EXPECT_TRUE(shows(*picture, 10, 11, lx, ly, "redstone_torch", "floor_on", lx, ly));
  auto [dx, dy] = firstOpaque("redstone_torch", "floor_off");
  EXPECT_TRUE(shows(*picture, 11, 11, dx, dy, "redstone_torch", "floor_off", dx, dy));
  // A gate beside air is cut: its first and last three columns show the sky.
  const varnel_test::Rgba sky{0x8F, 0xB8, 0xDE, 0xFF};
  EXPECT_FALSE(varnel_test::near(screenTexel(*picture, 4, 11, 4, 5), sky, 2));
  EXPECT_TRUE(varnel_test::near(screenTexel(*picture, 4, 11, 1, 5), sky, 2));
  EXPECT_TRUE(varnel_test::near(screenTexel(*picture, 4, 11, 14, 5), sky, 2));
  // A placed barrier shows nothing.
  EXPECT_TRUE(varnel_test::near(screenTexel(*picture, 6, 6, 8, 8), sky, 2));
  // The hovered composter's lowest row is its fill; the full one its finished compost.
  EXPECT_TRUE(shows(*picture, 2, 8, 8, 14, "composter", "foreground", 8, 14) ||
              shows(*picture, 2, 8, 8, 14, "composter", std::nullopt, 8, 14));
  // The magma's third picture at tick 45.
  EXPECT_TRUE(shows(*picture, 4, 6, 5, 5, "magma_block", "3", 5, 5));
  // A crop at its last stage.
  auto [cx, cy] = firstOpaque("seeds", "crop_6");
  EXPECT_TRUE(shows(*picture, 6, 4, cx, cy, "seeds", "crop_6", cx, cy) ||
              shows(*picture, 6, 4, 15 - cx, cy, "seeds", "crop_6", cx, cy));
}

// The lanterns' glow at night: a dark backdrop, the glow quads over the blocks.
struct LanternNight : BlockPictures {
  LanternNight() : BlockPictures(BLOCK_PICTURES_NIGHT) {}
};

TEST_F(LanternNight, CoralLanternsGlowPinkInTheDark) {
  for (int32_t x = 0; x < 19; ++x)
    for (int32_t y = 0; y < 6; ++y) put(x, y, y < 5 ? "r" : "dt");
  put(4, 6, "lant", Dyn(1));
  put(9, 8, "r");
  put(10, 8, "lant", Dyn(2));
  put(14, 6, "lant", Dyn(1));
  put(6, 6, "th", Dyn(1));
  frame();
  auto picture = frame({glowPool()});
  EXPECT_FALSE(varnel_test::savePicture(*picture, "coral-lanterns-night.png").empty());
  // Pink around a lantern, the plain backdrop far from every one.
  const varnel_test::Rgba nearLantern = screenTexel(*picture, 5, 7, 8, 8);
  EXPECT_GT(nearLantern[0], 0x10 + 20);
  EXPECT_GT(nearLantern[2], 0x28 + 20);
  EXPECT_TRUE(varnel_test::near(screenTexel(*picture, 17, 13, 8, 8), {0x10, 0x18, 0x28, 0xFF}, 2));
}

}  // namespace block_renderers_pictures_test
