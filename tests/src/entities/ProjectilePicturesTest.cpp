// The thrown things drawn in a world on a real GL ES 2 context and read back: each kind of shot
// at the headings 0, pi/4 and pi/2, a burning arrow, arrows stuck in a pig and one lying on the
// stone, eggs, an ender pearl and a flying teleporter, a broken teleporter with its sparks, and
// the Pellow at the frames 4, 10, 20 and 30. The picture is kept in test-output to look at.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "entities/Entity_Egg.hpp"
#include "entities/Entity_Egg_Fire.hpp"
#include "entities/Entity_Enderpearl.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/Entity_Pellow.hpp"
#include "entities/Entity_Projectile.hpp"
#include "entities/ThrownFlight.hpp"
#include "quorant/AssetManager.hpp"
#include "renderers/EntityPool.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "src/entities/ShotMaps.hpp"
#include "src/world/FakeWorld.hpp"
#include "world/ProjectileRecord.hpp"
#include "world/World.hpp"

namespace {
namespace projectile_pictures {

using quorant::Dyn;
using P = varnel::ProjectileRecord;
using S = varnel::StuckInRecord;

const varnel_test::Rgba SKY{0x8F, 0xB8, 0xDE, 0xFF};
constexpr double CAMERA_X = 15;
constexpr double CAMERA_Y = -14;
constexpr double PI = std::numbers::pi;

struct ProjectilePictures : varnel_test::ChunkPictureTest {
  ProjectilePictures() : ChunkPictureTest(0xFF8FB8DEu) {}

  void loadImages() override {
    ChunkPictureTest::loadImages();
    quorant::AssetManager::loadImage("assets/images/world/teleporter.png", std::string(varnel::Entity_Pellow::IMAGE));
    quorant::AssetManager::loadImage("assets/images/world/mobs.png", std::string("mobs"));
  }
  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 0; y < 10; ++y) put(x, y, "r");
    world->worldX = 38;
    world->worldY = -10;
    world->gamemode = 0;
    makeOpenGame(CAMERA_X, CAMERA_Y);
    varnel_test::fixRandom(0.3);
  }
  // A shot's record and view, drawn once.
  void shot(std::string_view kind, const std::string& id, double x, double y, double rotation,
            std::initializer_list<std::pair<std::string_view, Dyn>> more = {}) {
    Dyn record = Dyn::record({{P::X, x}, {P::Y, y}, {P::ROTATION, rotation}, {P::TYPE, "bone"}});
    for (const auto& [key, value] : more) record.set(key, value);
    Dyn& map = varnel_test::shotMap(*world, kind);
    map.set(id, record);
    game->entityLogicProjectile(kind, map, id, record);
    dynamic_cast<varnel::Entity_Base&>(world->entities.get(id).object()).render();
  }
  template <class T>
  quorant::Ref<T> thrown(const char* kind, const std::string& id, double x, double y) {
    auto made = quorant::makeRef<T>();
    varnel::thrown_flight::launch(made, kind, id, game.get(), world.get(), x, y, 0, 0);
    return made;
  }
};

TEST_F(ProjectilePictures, EveryThrownThingAtItsHeadingsStuckLyingBurningAndThePellow) {
  // The five kinds, each at 0, pi/4 and pi/2, in a row high in the sky.
  const std::string_view kinds[] = {P::ARROW, P::SPEAR, P::SHURIKEN, P::SNOWBALL, P::FIREBALL};
  for (int32_t k = 0; k < 5; ++k)
    for (int32_t h = 0; h < 3; ++h)
      shot(kinds[k], std::string(kinds[k]) + std::to_string(h), 7 + k * 3.3 + h * 1.1, -19.2, h * PI / 4);
  // A burning arrow, flying up and to the right.
  world->tick = 2;
  shot(P::ARROW, "burning", 7.5, -16.5, -PI / 6, {{P::FLAME, 1}});
  // Two arrows stuck in a pig, one lying on the stone.
  const std::string pig = varnel::Entity_Mob::spawnMob(*game, "pig", 21.5, -10);
  game->entityLogicMob(pig);
  varnel::Entity_Mob::setMobTmpData(*world, pig);
  game->getMob(pig)->renderMob(pig);
  shot(P::ARROW, "stuck1", 21.2, -10.5, 0.3, {{P::STUCK_IN, S::make(S::MOB, pig, 1, 0.3, -0.3, -0.5)}});
  shot(P::ARROW, "stuck2", 21.9, -10.3, 2.6, {{P::STUCK_IN, S::make(S::MOB, pig, 1, 2.6, 0.4, -0.3)}});
  shot(P::ARROW, "lying", 24.5, -10.05, 0.15);
  // Eggs, a pearl and a flying teleporter.
  thrown<varnel::Entity_Egg>("egg", "egg", 10, -16.5)->render();
  thrown<varnel::Entity_Egg_Fire>("fireegg", "fireegg", 11.5, -16.5)->render();
  thrown<varnel::Entity_Enderpearl>("enderpearl", "pearl", 13, -16.5)->render();
  auto flying = thrown<varnel::Entity_Enderpearl>("enderpearl", "flying", 14.5, -16.5);
  flying->pellow = true;
  flying->frame = 3;
  flying->rotation = 0.6;
  flying->render();
  // A teleporter broken where it landed, its sparks showing (frame 40: step 4 ... frame 36: step 3).
  auto broken = thrown<varnel::Entity_Enderpearl>("enderpearl", "broken", 17, -16.0);
  broken->pellow = true;
  broken->frame = 36;
  broken->render();
  // The Pellow at four frames, standing on the stone.
  const int32_t frames[] = {4, 10, 20, 30};
  for (int32_t i = 0; i < 4; ++i) {
    auto pellow = quorant::makeRef<varnel::Entity_Pellow>();
    const std::string id = "pellow" + std::to_string(i);
    pellow->construct("pellow", Dyn::map(), id, Dyn::array(), game.get(), world.get());
    world->entities.set(id, Dyn::instance(pellow));
    pellow->set_x(7 + i * 4.2);
    pellow->set_y(-10);
    pellow->frame = frames[i];
    pellow->render();
  }

  auto picture = frameWithEntityPools();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "projectiles.png").empty());
  for (int32_t k = 0; k < 5; ++k)
    for (int32_t h = 0; h < 3; ++h)
      EXPECT_GT(drawnAround(*picture, 7 + k * 3.3 + h * 1.1, -19.2, SKY, 8), 12) << kinds[k] << h;
  EXPECT_GT(drawnAround(*picture, 7.5, -16.5 - 0.3, SKY, 6), 40) << "the flame";
  EXPECT_GT(drawnAround(*picture, 24.5, -10.2, SKY, 8), 12) << "the lying arrow";
  EXPECT_GT(drawnAround(*picture, 21.5, -10.4, SKY, 10), 150) << "the pig the arrows stick in";
  for (double x : {10.0, 11.5, 13.0, 14.5}) EXPECT_GT(drawnAround(*picture, x, -16.5, SKY, 5), 12) << x;
  EXPECT_GT(drawnAround(*picture, 17, -16.1, SKY, 10), 20) << "the broken teleporter";
  for (int32_t i = 0; i < 4; ++i) EXPECT_GT(drawnAround(*picture, 7 + i * 4.2 + 0.12, -10.5, SKY, 8), 60) << frames[i];
}

}  // namespace projectile_pictures
}  // namespace
