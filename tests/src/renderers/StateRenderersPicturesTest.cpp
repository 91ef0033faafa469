// One of each state of every state-driven block renderer in a small world, and the item views
// beside it, drawn on a real GL ES 2 context and saved for a person to look at; a few texels are
// checked so that a picture that draws nothing, or the wrong state, fails.
#include <gtest/gtest.h>

#include <cmath>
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

namespace state_renderers_pictures_test {

using quorant::Dyn;
using varnel::Textures;

constexpr uint32_t RENDERER_PICTURES_SKY = 0xFF8FB8DEu;

struct RendererPictures : varnel_test::ChunkPictureTest {
  RendererPictures() : ChunkPictureTest(RENDERER_PICTURES_SKY) {}
  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    // Ropes and the render chunks ask the open world screen; the turns of the random-rotation
    // blocks come in the order they are drawn.
    openRendererWorld([n = 0]() mutable { return (n++ % 4) * 0.25 + 0.1; });
  }
};

TEST_F(RendererPictures, OneOfEachStateOfEachRenderer) {
  // A stone wall on the left and a floor, so that wall pieces have something to hang on.
  for (int32_t x = 0; x < 19; ++x) put(x, 0, "r");
  // Row 12: torches on the floor and both walls; ropes: a top end by a wall, one in the open,
  // and rope hanging from rope and from stone.
  put(1, 12, "th", Dyn(1));
  put(2, 12, "th", Dyn(2));
  put(3, 12, "th", Dyn(3));
  put(4, 12, "ortorch", Dyn(1));
  put(5, 12, "ortorch", Dyn(2));
  put(6, 12, "ortorch", Dyn(3));
  put(9, 12, "r");
  put(8, 12, "rp");   // top end, stone to its right
  put(8, 11, "rp");   // under rope
  put(11, 12, "rp");  // top end in the open
  put(11, 11, "rp");
  put(13, 12, "r");
  put(13, 11, "rp");  // under stone
  // Row 10: levers on the floor and both walls, off and on; a button, plates.
  int32_t x = 1;
  for (int wall : {1, 2, 3})
    for (int on : {0, 1}) put(x++, 10, "lever", Dyn(wall), Dyn(on));
  put(x++, 10, "button", Dyn(1), Dyn(0));
  put(x++, 10, "button", Dyn(3), Dyn(1));
  put(x++, 10, "pp", Dyn(1), Dyn(0));
  put(x++, 10, "pp", Dyn(1), Dyn(1));
  put(x++, 10, "wpp", Dyn(1), Dyn(1));
  // Row 8: logs and hay upright and laid down; pumpkins plain and carved; furnaces and lamps.
  put(1, 8, "wd", Dyn(1));
  put(2, 8, "wd", Dyn(2));
  put(3, 8, "hay", Dyn(1));
  put(4, 8, "hay", Dyn(2));
  put(5, 8, "pk", Dyn(1));
  put(6, 8, "pk", Dyn(2));
  put(7, 8, "pk", Dyn(6));
  put(8, 8, "pk", Dyn(11));
  put(9, 8, "oven");
  world->toSmelt.set(10, 8, Dyn::record({{"fuelTimer", Dyn(40)}}));
  put(10, 8, "oven");
  put(11, 8, "light");
  world->hasSignal.set(12, 8, Dyn::array({Dyn(15), Dyn(0)}));
  put(12, 8, "light");
  // Row 6: slabs low and high; rails flat, sloped both ways, powered and not.
  put(1, 6, "halfr", Dyn(1));
  put(2, 6, "halfr", Dyn(2));
  put(3, 6, "halfwp", Dyn(1));
  put(4, 6, "halfwp", Dyn(2));
  auto rail = [](int shape, int power) { return Dyn::array({Dyn(shape), Dyn::array({Dyn(power), Dyn(0)})}); };
  put(6, 6, "rail", rail(1, 0));
  put(7, 6, "rail", rail(2, 0));
  put(8, 6, "rail", rail(3, 0));
  put(9, 6, "railp", rail(1, 0));
  put(10, 6, "railp", rail(1, 15));
  put(11, 6, "railp", rail(2, 15));
  put(12, 6, "raild", rail(3, 15));
  put(13, 6, "raila", rail(1, 15));
  // Row 4: ground blocks at their four turns, frosted ice melting.
  for (int32_t i = 0; i < 4; ++i) put(1 + i, 4, "cdt");
  for (int32_t i = 0; i < 4; ++i) put(5 + i, 4, "n");
  for (int32_t i = 0; i < 5; ++i) put(10 + i, 4, "fice", Dyn(i));

  // The item views, on a pool of their own in the lower right, two cells a picture.
  auto view = [this](const char* renderer, Dyn it, double x, double y) { itemView(renderer, it, x, y); };
  game->tables.potionData =
      Dyn::map({{"swiftness", Dyn::record({{"r", Dyn(0.49)}, {"g", Dyn(0.69)}, {"b", Dyn(0.93)}})},
                {"poison", Dyn::record({{"r", Dyn(0.31)}, {"g", Dyn(0.58)}, {"b", Dyn(0.19)}})}});
  view("renderers.blocks.Q_Potion", item("potion", Dyn::record({{"type", Dyn("swiftness")}})), 0, 0);
  view("renderers.blocks.Q_Potion", item("potion", Dyn::record({{"type", Dyn("poison")}, {"category", Dyn("splash")}})),
       1, 0);
  view("renderers.blocks.Q_SpawnEgg", item("megg", Dyn::record({{"type", Dyn("zombie")}})), 2, 0);
  view("renderers.blocks.Q_SpawnEgg", item("megg", Dyn::record({{"type", Dyn("snowgolem")}})), 3, 0);
  view("renderers.blocks.Q_FishingRod", item("fr"), 4, 0);
  view("renderers.blocks.Q_EnderPearl", item("ep"), 5, 0);
  view("renderers.blocks.Q_EnderPearl", item("ep", Dyn::record({{"nameChange", Dyn("Teleporter")}})), 6, 0);
  view("renderers.blocks.Q_Armor_Leggings", item("IronPants"), 0, 1);
  view("renderers.blocks.Q_Armor_Boots", item("DiamondShoes"), 1.5, 1);
  view("renderers.blocks.Q_ArmorLeather", item("LeatherCap", Dyn::record({{"type", Dyn("red")}})), 3, 1);
  view("renderers.blocks.Q_ArmorLeather", item("LeatherShirt", Dyn::record({{"type", Dyn("blue")}})), 4, 1);
  view("renderers.blocks.Q_ArmorLeather_Pants", item("LeatherPants", Dyn::record({{"type", Dyn("lime")}})), 5, 1);
  view("renderers.blocks.Q_ArmorLeather_Boots", item("LeatherShoes"), 6.5, 1);
  view("renderers.blocks.Q_Slab", item("halfr"), 0, 2);
  view("renderers.blocks.Q_FrostedIce", item("fice"), 1, 2);
  view("renderers.blocks.Q_RandomRotation", item("cdt"), 2, 2);
  view("renderers.blocks.Q_Lever", item("lever"), 3, 2);
  view("renderers.blocks.Q_Furnace", item("oven"), 4, 2);
  view("renderers.blocks.Q_RedstoneLamp", item("light"), 5, 2);
  view("renderers.blocks.Q_Rope", item("rp"), 6, 2);
  auto picture = frame({itemIconsAt(20, 392, 334)});
  EXPECT_FALSE(varnel_test::savePicture(*picture, "state-renderers.png").empty());

  // A torch on the floor and one on each wall; the second wall is the first, mirrored.
  auto [fx, fy] = firstOpaque("torch", "floor");
  EXPECT_TRUE(shows(*picture, 1, 12, fx, fy, "torch", "floor", fx, fy));
  auto [wx, wy] = firstOpaque("torch", "wall");
  EXPECT_TRUE(shows(*picture, 2, 12, wx, wy, "torch", "wall", wx, wy));
  EXPECT_TRUE(shows(*picture, 3, 12, 15 - wx, wy, "torch", "wall", wx, wy));
  // The lit furnace and lamp against the cold ones.
  EXPECT_TRUE(shows(*picture, 10, 8, 8, 12, "furnace", "on", 8, 12));
  EXPECT_TRUE(shows(*picture, 9, 8, 8, 12, "furnace", "off", 8, 12));
  EXPECT_TRUE(shows(*picture, 12, 8, 7, 7, "redstone_lamp", "on", 7, 7));
  // A pumpkin's last face over the pumpkin.
  auto [px, py] = firstOpaque("pumpkin", "face_10");
  EXPECT_TRUE(shows(*picture, 8, 8, px, py, "pumpkin", "face_10", px, py));
  // A lower slab leaves its cell's upper half to the sky.
  const quorant::Point above = screenOf(1, 6, 8, 3);
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*picture, static_cast<int>(above.x), static_cast<int>(above.y)),
                                {0x8F, 0xB8, 0xDE, 0xFF}, 2));
}

}  // namespace state_renderers_pictures_test
