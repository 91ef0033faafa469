// Entity pools drawn over the render chunks on a real GL ES 2 context, read back: a pool of scale
// 1 and one of scale 2, each placed by the world camera snapped to whole pixels.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "entities/Entity_Mob.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Point.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/Textures.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "src/entities/EntityTestKinds.hpp"
#include "support/KeptPicture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel_test::ProbeEntity;

constexpr uint32_t SKY = 0xFF8FB8DEu;

struct EntityPictures : varnel_test::ChunkPictureTest {
  EntityPictures() : ChunkPictureTest(SKY) {}

  // A probe in its pool showing one texture as one quad at (x, y) of the pool, `size` across.
  quorant::Ref<ProbeEntity> show(const std::string& id, const std::string& pool, double scale, const char* texture,
                                 double x, double y) {
    auto view = quorant::makeRef<ProbeEntity>();
    view->scale = scale;
    view->construct("probe", Dyn(), id, Dyn(), game.get(), world.get());
    view->entityPoolID = pool;
    world->entities.set(id, Dyn::instance(view));
    const int32_t quad = view->render(1).at(0);
    const quorant::Rectangle& clip = varnel::Textures::getTexture(texture, std::nullopt);
    view->entity->updateQuad(quad, quorant::Vector3(x, y, 0), quorant::Point(clip.x, clip.y),
                             quorant::Point(clip.get_width(), clip.get_height()), quorant::Point(1, 1));
    return view;
  }
  quorant::Ref<quorant::Image> frameWithPools() {
    scene->clear();
    game->renderWorld();
    for (auto& [id, pool] : game->worldView.entityPools) pool->renderTo(game->worldCamera(), *scene);
    scene->render();
    return varnel_test::keptPicture(*scene);
  }
  varnel_test::Rgba texel(const char* texture, int sx, int sy) { return opaque(atlasTexel(texture, std::nullopt, sx, sy)); }
};

TEST_F(EntityPictures, PoolsOfScaleOneAndTwoDrawOverTheRenderChunks) {
  world->worldHeight = 70;
  for (int32_t x = 0; x < 40; ++x)
    for (int32_t y = 50; y < 60; ++y) world->setFG(x, y, "r");
  makeGame(10.51, -60.02);
  auto small = show("small", "probe", 1, "sand", 12, -61);
  // Pool units are world units over the pool's scale: (7, -30) of a pool of 2 is (14, -60), two
  // blocks across, over the stone.
  auto large = show("large", "big", 2, "gravel", 7, -30);
  ASSERT_EQ(game->worldView.entityPools.at("big")->entityScale, 2);
  auto picture = frameWithPools();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "entity-pools-over-chunks.png").empty());

  // The camera snapped to whole pixels puts (12, -61) at pixel (320, 177).
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*picture, 320, 177), texel("sand", 0, 0), 2));
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*picture, 349, 206), texel("sand", 15, 15), 2));
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*picture, 318, 175), {0x8F, 0xB8, 0xDE, 0xFF}, 2))
      << "the sky beside it";
  // The large quad's texels are 3.75 pixels across: texel (8, 8) covers pixels 410 to 413 across
  // and 237 to 240 down.
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*picture, 412, 239), texel("gravel", 8, 8), 2));
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*picture, 381, 208), texel("gravel", 0, 0), 2));
  // The stone beside it shows.
  EXPECT_TRUE(varnel_test::near(screenTexel(*picture, 13, 58, 8, 8), texel("stone", 8, 8), 2));
}

// Mobs drawn from the mob sheet over stone, each by its kind's own drawing: a pig facing left
// and one facing right, a baby cow, a chicken, a zombie, an invisible creeper (nothing shows) and a
// named sheep with the pointer on it (its tag above it).
struct MobPictures : EntityPictures {
  void loadImages() override {
    EntityPictures::loadImages();
    quorant::AssetManager::loadImage("assets/images/world/mobs.png", std::string("mobs"));
  }
  // The screen's colour at a point of the world (blocks, y downward).
  varnel_test::Rgba screenAt(const quorant::Image& picture, double x, double y) const {
    return varnel_test::sceneAt(picture, static_cast<int>((x - game->camera.x) * game->zoom + scene->get_width() / 2.0),
                                static_cast<int>((y - game->camera.y) * game->zoom + scene->get_height() / 2.0));
  }
};

TEST_F(MobPictures, StandInsOfSeveralKinds) {
  world->worldHeight = 70;
  for (int32_t x = 0; x < 40; ++x)
    for (int32_t y = 50; y < 60; ++y) world->setFG(x, y, "r");
  makeOpenGame(15.5, -62.5);
  world->worldX = 19;
  world->worldY = -60;
  struct Shown {
    const char* type;
    double x;
    int32_t direction;
    int32_t babyTimer;
    const char* name;
    bool invisible;
  };
  const Shown shown[] = {
      {"pig", 8.5, 0, 0, "", false},     {"pig", 11, 1, 0, "", false},   {"cow", 13.5, 0, 100, "", false},
      {"chicken", 15.5, 1, 0, "", false}, {"zombie", 17.5, 0, 0, "", false}, {"creeper", 19.5, 0, 0, "", true},
      {"sheep", 21.5, 0, 0, "Dolly", false},
  };
  int n = 0;
  for (const Shown& m : shown) {
    const std::string id = "mob" + std::to_string(++n);
    Dyn record = varnel::Entity_Mob::prepareMobData(*game, m.type, id, m.x, -60, 10, m.name);
    record.set("direction", Dyn(m.direction));
    record.set("babyTimer", Dyn(m.babyTimer));
    if (m.invisible)
      record.set("effects",
                 Dyn::record({{"invisibility", Dyn::record({{"duration", Dyn(100)}, {"level", Dyn(1)}})}}));
    world->mobs.set(id, record);
  }
  game->mouseWorldPosition = quorant::Point(21, -60.5);
  game->runWorldLogic();
  auto picture = frameWithPools();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "mob-stand-ins.png").empty());
  auto sheep = game->getMob("mob7");
  ASSERT_TRUE(sheep);
  EXPECT_TRUE(sheep->showNametag);
  // The invisible creeper leaves the sky behind it.
  EXPECT_TRUE(varnel_test::near(screenAt(*picture, 19.5, -60.9), {0x8F, 0xB8, 0xDE, 0xFF}, 2));
  EXPECT_FALSE(varnel_test::near(screenAt(*picture, 17.5, -60.9), {0x8F, 0xB8, 0xDE, 0xFF}, 2)) << "the zombie";
}

}  // namespace
