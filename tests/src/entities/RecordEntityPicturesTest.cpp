// The record-backed entities drawn in a world on a real GL ES 2 context and read back: three
// experience orbs, falling sand and a falling anvil, lit TNT early and late in its fuse, two
// splash potions of different colours, and an ender crystal with its beam full and fading.
#include <gtest/gtest.h>

#include <string>

#include "entities/EnderCrystalRecord.hpp"
#include "entities/Entity_EHC.hpp"
#include "entities/Entity_FallingBlock.hpp"
#include "entities/Entity_XpOrb.hpp"
#include "entities/SplashPotionRecord.hpp"
#include "entities/XpOrbRecord.hpp"
#include "renderers/EntityPool.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "world/FallingBlockRecord.hpp"
#include "world/World.hpp"

namespace {
namespace record_entity_pictures {

using quorant::Dyn;

constexpr uint32_t SKY_ARGB = 0xFF8FB8DEu;
const varnel_test::Rgba SKY{0x8F, 0xB8, 0xDE, 0xFF};
constexpr double CAMERA_X = 20;
constexpr double CAMERA_Y = -11.5;

struct RecordEntityPictures : varnel_test::ChunkPictureTest {
  RecordEntityPictures() : ChunkPictureTest(SKY_ARGB) {}

  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 0; y < 10; ++y) put(x, y, "r");
    // The player far to the left, out of reach of every orb.
    world->worldX = 2.5;
    world->worldY = -10;
    world->gamemode = 0;
    makeOpenGame(CAMERA_X, CAMERA_Y);
  }
  template <class T>
  T& viewOf(const std::string& id) {
    return dynamic_cast<T&>(world->entities.get(id).object());
  }
};

TEST_F(RecordEntityPictures, OrbsFallingBlocksLitTntPotionsAndACrystalsBeam) {
  // Three orbs in the air, one of each sprite.
  for (int32_t i = 0; i < 3; ++i) {
    const std::string id = "orb" + std::to_string(i);
    world->xpOrbs.set(id, varnel::XpOrbRecord::make(id, 15.5 + i, -11.2, 0, 0, Dyn(3), 15000));
    game->entityLogicXpOrb(world->xpOrbs, id);
    viewOf<varnel::Entity_XpOrb>(id).orbType = i + 1;
  }
  // Sand and an anvil in the air, two lit TNT.
  world->fallingBlocks.set("1", varnel::FallingBlockRecord::make(1, "sd", 15.5, -13.5));
  world->fallingBlocks.set("2", varnel::FallingBlockRecord::make(2, "anvil", 17.5, -13.5, Dyn(1)));
  world->fallingBlocks.set("3", varnel::FallingBlockRecord::litTNT(3, 19, 12, 0.5));
  world->fallingBlocks.set("4", varnel::FallingBlockRecord::litTNT(4, 21, 12, 0.5));
  world->litTNTFuses.set(varnel::FallingBlockRecord::playingTNTKey(3), Dyn(10));
  world->litTNTFuses.set(varnel::FallingBlockRecord::playingTNTKey(4), Dyn(185));
  for (const char* id : {"1", "2", "3", "4"}) game->entityLogicFallingBlock(world->fallingBlocks, id);
  // Two splash potions.
  const auto potion = [&](const char* id, double x, const char* type) {
    world->splashPotions.set(id, Dyn::record({{varnel::SplashPotionRecord::X, x},
                                              {varnel::SplashPotionRecord::Y, -14.0},
                                              {varnel::SplashPotionRecord::ROTATION, 0.5},
                                              {varnel::SplashPotionRecord::TYPE, type}}));
    game->entityLogicSplashPotion("splashPotion", world->splashPotions, id, world->splashPotions.get(id));
  };
  potion("p1", 23.5, "healing");
  potion("p2", 25, "leaping");
  // Two crystals, their beams up and to the right: one linked, one fading.
  world->sceneNum = 3;
  world->enderCrystals.set("e1", varnel::EnderCrystalRecord::make(26, 10));
  world->enderCrystals.set("e2", varnel::EnderCrystalRecord::make(12, 10));
  for (const char* id : {"e1", "e2"}) {
    game->entityLogicEnderCrystal("enderCrystal", world->enderCrystals, id, world->enderCrystals.get(id));
    auto& e = viewOf<varnel::Entity_EHC>(id);
    e.hWidth = 3;
    e.hRotation = -30;
  }
  viewOf<varnel::Entity_EHC>("e1").hAlpha = 1;
  viewOf<varnel::Entity_EHC>("e2").hAlpha = 0.4;

  world->tick = 2;
  for (const char* id : {"orb0", "orb1", "orb2", "1", "2", "3", "4", "p1", "p2", "e1", "e2"}) {
    auto& e = dynamic_cast<varnel::Entity_Base&>(world->entities.get(id).object());
    e.render();
  }
  auto picture = frameWithEntityPools();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "record-entities.png").empty());
  for (int32_t i = 0; i < 3; ++i) EXPECT_GT(drawnAround(*picture, 15.5 + i, -11.2, SKY, 3), 10) << i;
  EXPECT_GT(drawnAround(*picture, 15.5, -13.5, SKY), 100) << "sand";
  EXPECT_GT(drawnAround(*picture, 17.5, -13.5, SKY), 60) << "anvil";
  EXPECT_GT(drawnAround(*picture, 19.5, -12.5, SKY), 100) << "tnt";
  EXPECT_GT(drawnAround(*picture, 23.5, -14, SKY), 20) << "potion";
  EXPECT_GT(drawnAround(*picture, 26.5, -10.5 - 0.5, SKY), 30) << "crystal";
}

}  // namespace record_entity_pictures
}  // namespace
