// The inventory screen's text frames drawn on a real GL ES 2 context and read back over a green
// backdrop: J's greeting at its third line over its dark-to-red gradient, the sign editor's
// picture with its two texts, and the chat line's band and box. The pictures go to the test
// output folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/AssetManager.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "support/KeptPicture.hpp"
#include "world/World.hpp"

namespace {

constexpr uint32_t BACKDROP = 0xFF4F7A3Cu;
const varnel_test::Rgba GREEN = {0x4F, 0x7A, 0x3C, 0xFF};

struct TextFramePictures : varnel_test::GamePictureTest {
  TextFramePictures() : GamePictureTest(BACKDROP) { expectCleanShaders = true; }
  void loadImages() override {
    quorant::AssetManager::loadImage("assets/images/ui/ui.png", "ui");
    quorant::AssetManager::loadImage("assets/images/ui/sign.png", "sign");
  }
  void SetUp() override {
    GamePictureTest::SetUp();
    if (IsSkipped()) return;
    game = std::make_shared<varnel::Game>(world, scene);
    inv = game->inventario.get();
  }
  // The screen's update alone over the backdrop, read back.
  quorant::Ref<quorant::Image> picture() {
    scene->clear();
    inv->update();
    scene->render();
    return varnel_test::keptPicture(*scene);
  }
  // How many pixels of a band differ from the backdrop.
  static int marked(const quorant::Image& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!varnel_test::near(varnel_test::sceneAt(image, x, y), GREEN, 2)) ++n;
    return n;
  }
  varnel::Inventory* inv = nullptr;
};

TEST_F(TextFramePictures, JGreetsOverADarkCentreThatTurnsRedAtTheCorners) {
  inv->gotoAndStop("j");
  inv->jAnimation = 207;  // the next frame shows the third line
  auto j = picture();
  EXPECT_FALSE(varnel_test::savePicture(*j, "inventory-j-third-line.png").empty());
  // The middle is the backdrop under black at 195 / 255; a corner is nearly red.
  const varnel_test::Rgba middle = varnel_test::sceneAt(*j, 276, 20);
  EXPECT_LT(middle[1], 0x7A / 3) << varnel_test::show(middle);
  const varnel_test::Rgba corner = varnel_test::sceneAt(*j, 1, 1);
  EXPECT_GT(corner[0], 200) << varnel_test::show(corner);
  EXPECT_LT(corner[1], 40) << varnel_test::show(corner);
  // Light text above the middle, three lines from y 110 to 195, and none below.
  auto light = [&](int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 100; x < 452; ++x) {
        const varnel_test::Rgba c = varnel_test::sceneAt(*j, x, y);
        if (std::min({c[0], c[1], c[2]}) > 150) ++n;
      }
    return n;
  };
  EXPECT_GT(light(105, 135), 200) << "Hello.";
  EXPECT_GT(light(170, 200), 400) << "I am quite useless.";
  EXPECT_EQ(light(205, 414), 0);
}

TEST_F(TextFramePictures, TheSignEditorShowsTheSignWithItsTextAndTheChatItsBand) {
  world->signs.set(3, 4, quorant::Dyn("North mine"));
  inv->sign = "blockX3Y4";
  inv->gotoAndStop("sign");
  auto sign = picture();
  EXPECT_FALSE(varnel_test::savePicture(*sign, "inventory-sign.png").empty());
  // The tint covers the scene; the wood from (145, 133) to (407, 203) shows over it.
  const varnel_test::Rgba wood = varnel_test::sceneAt(*sign, 160, 150);
  EXPECT_GT(wood[0], wood[2] + 20) << "brown: " << varnel_test::show(wood);
  EXPECT_EQ(marked(*sign, 0, 0, 552, 414), 552 * 414) << "the tint";
  inv->requestClose(true);

  inv->gotoAndStop("chat");
  auto chat = picture();
  EXPECT_FALSE(varnel_test::savePicture(*chat, "inventory-chat.png").empty());
  // The box's white inside from (27, 314), 498 x 19, in its black outline; nothing above the band.
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*chat, 300, 330), {255, 255, 255, 255}, 2));
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*chat, 26, 320), {0, 0, 0, 255}, 2));
  EXPECT_EQ(marked(*chat, 0, 0, 552, 250), 0);
}

}  // namespace
