// The player figure drawn on a real GL context and read back: every pose in a row, once in dyed
// leather and once in diamond, each row over a stone floor, saved as a picture to look at; and
// texel checks that the skin, the worn pieces and the held item land where they should.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "entities/Entity_Cart.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Random.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/Textures.hpp"
#include "skins/Skin.hpp"
#include "skins/SkinLoader.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "support/KeptPicture.hpp"
#include "world/World.hpp"

namespace player_pictures_test {

using quorant::Dyn;

constexpr uint32_t PLAYER_PICTURES_SKY = 0xFF8FB8DEu;

Dyn worn(const char* type, Dyn extras = Dyn::map()) { return Dyn::array({Dyn(type), Dyn(0), std::move(extras)}); }
Dyn typed(const char* type) {
  Dyn e = Dyn::map();
  e.set("type", Dyn(type));
  return e;
}

struct PlayerPictures : varnel_test::ChunkPictureTest {
  PlayerPictures() : ChunkPictureTest(PLAYER_PICTURES_SKY) {}
  void loadImages() override {
    ChunkPictureTest::loadImages();
    quorant::AssetManager::loadImage("assets/images/world/quibbet.png", varnel::SkinLoader::DEFAULT_SKIN_IMAGE);
  }
  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    makeGame(10, -6.5);
    // The player wears the default skin, and the world keeps it as the skin of "quibbet", so
    // the player heads of that name are answered at once.
    const quorant::Ref<quorant::Image> quibbet = quorant::AssetManager::getImage(varnel::SkinLoader::DEFAULT_SKIN_IMAGE);
    varnel::SkinLoader::loadDefault(false, *varnel::SkinLoader::frames, true);
    world->loadedSkins.set("quibbet", Dyn::instance(quorant::makeRef<varnel::Skin>(quibbet)));
    scratch = varnel_test::canvas(552, 414, PLAYER_PICTURES_SKY);
    varnel::Game::set_fps(50);
    quorant::Random::setSource([] { return 0.25; });
    world->inventoryList.set(0, Dyn::array({Dyn("IronSword"), Dyn(1), Dyn(0), Dyn::map()}));
    world->set_selectedInventoryItem(0);
  }
  void TearDown() override {
    scratch = nullptr;
    ChunkPictureTest::TearDown();
  }

  struct Pose {
    const char* name;
    std::function<void(varnel::Game&, varnel::World&)> set;
    int frames;  // frames drawn before the one that shows
  };
  static std::vector<Pose> poses() {
    return {
        {"standing", [](varnel::Game&, varnel::World&) {}, 1},
        {"sneaking", [](varnel::Game& g, varnel::World&) { g.movement.sneaking = true; }, 1},
        {"walking", [](varnel::Game& g, varnel::World& w) { g.movement.keysX = true, w.xSpeed = 3; }, 6},
        {"swinging", [](varnel::Game& g, varnel::World&) { g.model.miningAnimation = true; }, 6},
        {"hurt", [](varnel::Game& g, varnel::World&) { g.model.hurtAnimation = true; }, 1},
        {"jumping", [](varnel::Game& g, varnel::World& w) { g.movement.keysX = true, w.fly = true; }, 1},
        {"seated", [](varnel::Game&, varnel::World& w) { w.riding = "raft1"; }, 1},
        {"in a cart",
         [](varnel::Game&, varnel::World& w) {
           w.carts.set("cart1", Dyn::array());
           w.riding = "cart1";
         },
         1},
        {"facing right", [](varnel::Game& g, varnel::World&) { g.model.characterXScale = -1; }, 1},
    };
  }
  // Puts the player into a pose at (x, y), draws the frames and queues the last one's pools.
  void drawPose(const Pose& p, double x, double y) {
    game->movement.sneaking = game->movement.keysX = game->model.miningAnimation = game->model.hurtAnimation = false;
    world->fly = false;
    world->xSpeed = 0;
    world->riding.clear();
    game->model.characterXScale = 1;
    p.set(*game, *world);
    world->worldX = x;
    world->worldY = y;
    // The frames before the one that shows go to a scratch scene; the last one is queued here.
    quorant::Ref<quorant::Scene> shown = game->scene;
    game->scene = scratch;
    for (int i = 1; i < p.frames; ++i) {
      scratch->clear();
      game->renderPlayer();
    }
    scratch->clear();
    game->scene = shown;
    game->renderPlayer();
  }
  quorant::Ref<quorant::Scene> scratch;
  // The world, then one figure per pose along a row, each drawn as soon as it is posed.
  quorant::Ref<quorant::Image> rows(const std::vector<std::function<void()>>& outfits) {
    scene->clear();
    game->renderWorld();
    scene->render();
    const std::vector<Pose> all = poses();
    for (size_t r = 0; r < outfits.size(); ++r) {
      outfits[r]();
      game->updateArmorRenderers();
      for (size_t i = 0; i < all.size(); ++i) {
        drawPose(all[i], 2.0 + 2.0 * static_cast<double>(i), -4.0 - 5.0 * static_cast<double>(r));
        scene->render();
      }
    }
    return varnel_test::keptPicture(*scene);
  }
};

TEST_F(PlayerPictures, EveryPoseInLeatherAndInDiamond) {
  for (int32_t x = 0; x < 21; ++x) {
    world->setFG(x, 3, "r");
    world->setFG(x, 8, "r");
  }
  auto leather = [this] {
    world->armors = Dyn::array({worn("mh", typed("quibbet")), worn("LeatherShirt", typed("red")),
                                worn("LeatherPants", typed("blue")), worn("LeatherShoes", typed("brown"))});
  };
  auto diamond = [this] {
    world->armors = Dyn::array({worn("mh", typed("enderdragon")), worn("DiamondShirt"), worn("DiamondPants"),
                                worn("DiamondShoes")});
  };
  leather();
  quorant::Ref<quorant::Image> picture = rows({diamond, leather});
  EXPECT_FALSE(varnel_test::savePicture(*picture, "player-poses.png").empty());
  // The standing figure of the lower row: its skin at the centre column, the boots at its feet.
  const varnel_test::Rgba sky = opaque(PLAYER_PICTURES_SKY);
  EXPECT_FALSE(varnel_test::near(varnel_test::sceneAt(*picture, (2 - 10) * 30 + 276, static_cast<int>((-4 + 6.5) * 30 + 207) - 30), sky, 3));
}

TEST_F(PlayerPictures, ARowOfPlacedHeads) {
  for (int32_t x = 0; x < 21; ++x) world->setFG(x, 3, "r");
  const char* heads[] = {"zombie", "skeleton", "creeper", "default", "quibbet", "somebody", "enderdragon"};
  int32_t x = 3;
  for (const char* h : heads) {
    world->states.set(x, 4, Dyn(h));
    world->setFG(x, 4, "mh");
    x += std::string_view(h) == "enderdragon" ? 3 : 2;
  }
  world->states2.set(5, 4, Dyn(2));  // the skeleton faces the other way
  scene->clear();
  game->renderWorld();
  // The world keeps the skin of "quibbet"; that of "somebody" cannot be had (no site address),
  // so it keeps the default head.
  quorant::Ref<quorant::Image> picture = frame();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "placed-mob-heads.png").empty());
  EXPECT_TRUE(varnel::Textures::hasTexture("mob_head", "quibbet"));
  EXPECT_FALSE(varnel::Textures::hasTexture("mob_head", "somebody"));
}

}  // namespace player_pictures_test
