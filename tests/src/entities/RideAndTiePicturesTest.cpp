// Carts, balloons, the bobber and a thrown eye drawn on a real GL ES 2 context and read back, for a
// person to look at: the four carts on level rail and two on the slopes, the player riding the
// plain one with a red balloon in hand; a blue balloon tied to a fence, a ghast balloon tied to a
// pig and a free one, with their strings; then a bobber in a pond with a fish on it, its line
// from the rod, and an eye of ender in flight. A few points are checked.
#include <gtest/gtest.h>

#include <string>

#include "entities/Entity_Bobber.hpp"
#include "entities/Entity_Cart.hpp"
#include "entities/Entity_EyeOfEnder.hpp"
#include "entities/Entity_Mob.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/Random.hpp"
#include "renderers/EntityPool.hpp"
#include "skins/Skin.hpp"
#include "skins/SkinLoader.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "support/KeptPicture.hpp"
#include "world/World.hpp"

namespace ride_and_tie_pictures {

using quorant::Dyn;

constexpr uint32_t SKY_ARGB = 0xFF8FB8DEu;
const varnel_test::Rgba SKY{0x8F, 0xB8, 0xDE, 0xFF};
constexpr int BLOCKS_WIDE = 32;
constexpr int BLOCKS_HIGH = 14;

struct RideAndTiePictures : varnel_test::ChunkPictureTest {
  RideAndTiePictures() : ChunkPictureTest(SKY_ARGB, BLOCKS_WIDE * 30, BLOCKS_HIGH * 30) {}
  void loadImages() override {
    ChunkPictureTest::loadImages();
    quorant::AssetManager::loadImage("assets/images/world/mobs.png", std::string("mobs"));
    quorant::AssetManager::loadImage("assets/images/world/quibbet.png", varnel::SkinLoader::DEFAULT_SKIN_IMAGE);
  }
  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    world->worldWidth = 40;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 0; y < 10; ++y) put(x, y, "r");
    world->worldX = 30.5;
    world->worldY = -10;
    world->tim = 20;
    makeOpenGame(BLOCKS_WIDE / 2.0, -10 - BLOCKS_HIGH / 2.0 + 3);
    varnel::SkinLoader::loadDefault(false, *varnel::SkinLoader::frames, true);
    world->tick = 2;
    quorant::Random::setSource([] { return 0.3; });
  }
  void TearDown() override {
    quorant::Random::setSource(nullptr);
    ChunkPictureTest::TearDown();
  }
  void rail(int32_t x, int32_t y, int32_t shape, const char* kind = "rail") {
    put(x, y, kind, Dyn::array({Dyn(shape), Dyn::array({Dyn(0), Dyn(0)})}));
  }
  Dyn cart(const std::string& id, double x, double y, const char* type) {
    Dyn record = Dyn::record(
        {{"x", x}, {"y", y}, {"speedX", 0}, {"speedY", 0}, {"onRail", 0}, {"health", 3}, {"type", type}, {"tilt", 0}});
    world->carts.set(id, record);
    return record;
  }
  template <class T>
  T& viewOf(const std::string& id) {
    return dynamic_cast<T&>(world->entities.get(id).object());
  }
  // A frame as the world screen draws it: the player, the blocks, the entities' pools and the
  // vector layer over them.
  quorant::Ref<quorant::Image> frame() {
    scene->clear();
    game->renderPlayer();
    game->renderWorld();
    for (auto& [id, pool] : game->worldView.entityPools) pool->renderTo(game->worldCamera(), *scene);
    game->worldView.drawVectorLayer();
    scene->render();
    return varnel_test::keptPicture(*scene);
  }
  quorant::Point screenOf(double x, double y) const {
    return quorant::Point((x - game->camera.x) * 30 + scene->get_width() / 2.0,
                          (y - game->camera.y) * 30 + scene->get_height() / 2.0);
  }
  // The pixels of a box round a world point that are not the sky.
  int drawnAround(const quorant::Image& picture, double x, double y, int r = 6) const {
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
};

TEST_F(RideAndTiePictures, CartsOnEveryRailAndBalloonsOnTheirStrings) {
  // Level rail from column 1 to 12; a slope up at 13 to two level cells at 14 and 15 (on stone),
  // and one down at 16.
  for (int32_t x = 1; x <= 12; ++x) rail(x, 10, 1);
  rail(13, 10, 3);
  put(14, 10, "r");
  put(15, 10, "r");
  rail(14, 11, 1);
  rail(15, 11, 1);
  rail(16, 10, 2);
  cart("cartPlain", 2.5, -10.1, "");
  cart("chest", 5.5, -10.1, "chest");
  cart("oven", 8.5, -10.1, "oven");
  cart("tnt", 11.5, -10.1, "TNT");
  cart("up", 13.5, -10.6, "");
  cart("down", 16.5, -10.6, "chest");
  // The player in the plain cart, a red balloon in hand.
  world->carts.get("cartPlain").set("riddenBy", Dyn("char"));
  // A rider's cart is known by its id: "cart" and a number, as placed.
  world->riding = "cartPlain";
  world->worldX = 2.5;
  world->worldY = -10.1 + 1.0 / 3;
  world->set_selectedInventoryItem(0);
  world->setInventoryItem(0, varnel::Game::item("bl", 1, Dyn(0), Dyn::record({{"type", "red"}})));
  // A blue balloon tied to a fence, a ghast balloon tied to a pig, a yellow one free.
  put(20, 10, "fnc");
  world->balloons.set("blue", Dyn::record({{"x", 20.5},
                                           {"y", -14.5},
                                           {"stringX", 20.5},
                                           {"stringY", -11},
                                           {"life", 10},
                                           {"type", "blue"},
                                           {"attached", Dyn::record({{"type", "block"}, {"x", 20}, {"y", 10}})}}));
  world->mobs.set("pig", varnel::Entity_Mob::prepareMobData(*game, "pig", "pig", 24.5, -10, 10));
  world->mobs.get("pig").set("direction", Dyn(1));
  world->balloons.set("ghast", Dyn::record({{"x", 25},
                                            {"y", -14},
                                            {"stringX", 25},
                                            {"stringY", -11},
                                            {"life", 10},
                                            {"type", "ghast"},
                                            {"attached", Dyn::record({{"type", "mob"}, {"id", "pig"}})}}));
  world->balloons.set(
      "free",
      Dyn::record({{"x", 28.5}, {"y", -13}, {"stringX", 28.5}, {"stringY", -9.5}, {"life", 10}, {"type", "yellow"}}));

  // The strings settle; the pig stands still. The rider's cart keeps the camera on the player:
  // it goes back over the picture's middle after every pass, before the next one's drawing.
  for (int i = 0; i < 20; ++i) {
    game->worldView.vectorRenderer->clear();
    for (const char* id : {"blue", "ghast", "free"}) world->balloons.get(id).set("speedY", Dyn(0));
    game->runWorldLogic();
    game->camera.set(BLOCKS_WIDE / 2.0, -10 - BLOCKS_HIGH / 2.0 + 3);
    world->mobs.get("pig").set("x", Dyn(24.5));
    ++world->tick;
  }
  // The carts on the slopes in their poses where they stand.
  for (const char* id : {"up", "down"}) {
    auto& view = viewOf<varnel::Entity_Cart>(id);
    world->carts.get(id).set("x", Dyn(std::string(id) == "up" ? 13.5 : 16.5));
    world->carts.get(id).set("y", Dyn(-10.6));
    world->carts.get(id).set("onRail", Dyn(std::string(id) == "up" ? 3 : 2));
    view.currentFrame = 1;
    view.render();
  }
  auto picture = frame();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "carts-and-balloons.png").empty());
  for (double x : {5.5, 8.5, 11.5}) EXPECT_GT(drawnAround(*picture, x, -10.5), 60) << x;
  EXPECT_GT(drawnAround(*picture, 20.5, -14.5), 60) << "the blue balloon";
  EXPECT_GT(drawnAround(*picture, 28.5, world->balloons.get("free").get("y").asFloat()), 60) << "the free one";
  EXPECT_TRUE(world->balloons.has("Hand0Ofchar")) << "the red one in hand";
  EXPECT_EQ(viewOf<varnel::Entity_Cart>("up").currentFrame, 3);
  EXPECT_EQ(viewOf<varnel::Entity_Cart>("down").currentFrame, 2);
}

TEST_F(RideAndTiePictures, ABobberWithAFishInAPondAndAnEyeInFlight) {
  // A pond two deep right of the player, who holds the rod.
  for (int32_t x = 24; x < 30; ++x)
    for (int32_t y = 8; y < 10; ++y) put(x, y, "wr");
  world->worldX = 21.5;
  world->set_selectedInventoryItem(0);
  world->setInventoryItem(0, varnel::Game::item("fr", 1));
  auto bobber = quorant::makeRef<varnel::Entity_Bobber>();
  bobber->construct("bobber", Dyn::record(), "bobber_char", Dyn::array(), game.get(), world.get());
  world->entities.set("bobber_char", Dyn::instance(bobber));
  game->mouseWorldPosition = quorant::Point(26, -11.5);
  bobber->throwIt();
  for (int i = 0; i < 60; ++i) {
    game->worldView.vectorRenderer->clear();
    bobber->run();
  }
  ASSERT_TRUE(bobber->fishing) << "it floats in the pond";
  // Facing the pond in the fishing pose, which the line's tip follows.
  game->model.characterXScale = -1;
  game->renderPlayer();
  game->worldView.vectorRenderer->clear();
  bobber->run();
  // A bite, caught: the fish hangs on the float.
  bobber->fishingCountdown = 0;
  bobber->throwIt();
  ASSERT_TRUE(bobber->itemVisible);
  game->worldView.vectorRenderer->clear();
  bobber->render();
  // An eye on its way to a portal far to the right.
  world->endPortal = quorant::Point(200, 14);
  auto eye = quorant::makeRef<varnel::Entity_EyeOfEnder>();
  eye->construct("eyeOfEnder", Dyn(), "eyeOfEnder1", Dyn(), game.get(), world.get());
  world->entities.set("eyeOfEnder1", Dyn::instance(eye));
  eye->set_x(14);
  eye->set_y(-13);
  for (int i = 0; i < 20; ++i) eye->run();

  auto picture = frame();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "bobber-and-eye.png").empty());
  EXPECT_GT(drawnAround(*picture, bobber->get_x() + 0.15, bobber->get_y(), 4), 8) << "the float";
  EXPECT_GT(drawnAround(*picture, eye->get_x(), eye->get_y(), 6), 40) << "the eye";
}

}  // namespace ride_and_tie_pictures
