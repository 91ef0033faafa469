// The ten drawn mob kinds on a real GL ES 2 context, read back over stone and sky: one row per
// kind, each in its poses (every animation frame, baby, mirrored, hurt, dying, invisible,
// burning) and the looks of its own (a charged creeper, a sitting tamed wolf with a blue collar,
// a hanging bat, a squid mid-pulse, a magma cube in the air, every rabbit coat, a zombie in
// leather and in iron). Saved for a person to look at; a few points are checked.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_EnderDragon.hpp"
#include "player/PlayerModel.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "renderers/EntityPool.hpp"
#include "skins/Skin.hpp"
#include "skins/SkinLoader.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "support/KeptPicture.hpp"
#include "world/MobDefinition.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace mob_kind_pictures {

using quorant::Dyn;

constexpr uint32_t SKY = 0xFF8FB8DEu;
constexpr int BLOCKS_WIDE = 44;
constexpr int BLOCKS_HIGH = 36;

struct MobKindPictures : varnel_test::ChunkPictureTest {
  MobKindPictures() : ChunkPictureTest(SKY, BLOCKS_WIDE * 30, BLOCKS_HIGH * 30) {}
  void loadImages() override {
    ChunkPictureTest::loadImages();
    quorant::AssetManager::loadImage("assets/images/world/mobs.png", std::string("mobs"));
    quorant::AssetManager::loadImage("assets/images/world/quibbet.png", varnel::SkinLoader::DEFAULT_SKIN_IMAGE);
  }
  void TearDown() override {
    quorant::Random::setSource(nullptr);
    ChunkPictureTest::TearDown();
  }

  // One mob: its record's own fields, then what to set on its view before it is drawn.
  struct Pose {
    const char* kind;
    Dyn fields = Dyn::record();
    std::function<void(varnel::Entity_Mob&)> view = {};
  };

  int next = 0;
  std::vector<std::pair<std::string, Pose>> placed;

  // A flat world of stone under the sky, the camera on the picture's middle, an even tick and a
  // fixed random source.
  void openStage() {
    world->worldWidth = 60;
    world->worldHeight = 60;
    for (int32_t x = 0; x < 60; ++x) world->setFG(x, 1, "r");
    makeOpenGame(BLOCKS_WIDE / 2.0, -BLOCKS_HIGH / 2.0 - 0.5);
    world->tick = 2;
    quorant::Random::setSource([] { return 0.4; });
  }

  void row(double y, const std::vector<Pose>& poses, double spacing = 0, double start = 2) {
    double x = start;
    for (const Pose& p : poses) {
      const std::string id = "mob" + std::to_string(++next);
      Dyn record = varnel::Entity_Mob::prepareMobData(*game, p.kind, id, x, y, 20);
      p.fields.fields().forEach([&](const std::string& k, const Dyn& v) { record.set(k, v); });
      world->mobs.set(id, record);
      placed.emplace_back(id, p);
      x += spacing > 0 ? spacing : std::string(p.kind) == "zombie" || std::string(p.kind) == "spider" ? 2.5 : 2;
    }
  }
  quorant::Ref<quorant::Image> draw() {
    game->runWorldLogic();
    for (auto& [id, pose] : placed) {
      auto view = game->getMob(id);
      if (!view) continue;
      if (pose.view) {
        pose.view(*view);
        view->render();
      }
    }
    scene->clear();
    game->renderWorld();
    for (auto& [id, pool] : game->worldView.entityPools) pool->renderTo(game->worldCamera(), *scene);
    // The glows of burning chickens, as the frame draws them over the mobs.
    game->worldCamera().apply(game->worldView.worldGradientEntity->transform, std::nullopt, scene->get_width(),
                              scene->get_height(), true);
    scene->draw(game->worldView.worldGradientEntity);
    scene->render();
    return varnel_test::keptPicture(*scene);
  }
  varnel_test::Rgba screenAt(const quorant::Image& picture, double x, double y) const {
    return varnel_test::sceneAt(picture, static_cast<int>((x - game->camera.x) * game->zoom + scene->get_width() / 2.0),
                                static_cast<int>((y - game->camera.y) * game->zoom + scene->get_height() / 2.0));
  }
};

Dyn items(std::initializer_list<const char*> types) {
  Dyn list = Dyn::array();
  int32_t i = 0;
  for (const char* t : types) list.set(i++, Dyn::array({Dyn(t), Dyn(1), Dyn(0), Dyn::record()}));
  return list;
}
std::function<void(varnel::Entity_Mob&)> showFrame(int32_t f) {
  return [f](varnel::Entity_Mob& v) { v.gotoAndStop(f); };
}
const auto hurt = [](varnel::Entity_Mob& v) { v.colorTransform = {1, 0.3, 0.3, 1, 20, 0, 0, 0}; };
const auto dying = [](varnel::Entity_Mob& v) {
  v.rotation = 70;
  v.colorTransform = {1, 0.3, 0.3, 1, 20, 0, 0, 0};
};
const auto burning = [](varnel::Entity_Mob& v) { v.fire = true; };
Dyn baby() { return Dyn::record({{"babyTimer", Dyn(100)}}); }
Dyn facingRight() { return Dyn::record({{"direction", Dyn(1)}}); }
Dyn invisible() { return Dyn::record({{"effects", Dyn::record({{"invisibility", Dyn::record()}})}}); }

TEST_F(MobKindPictures, TheTenKindsInTheirPoses) {
  openStage();
  const Dyn bare = items({"air", "air", "air", "air"});
  row(-33,
      {{"zombie", Dyn::record({{"armor", bare}}), showFrame(1)},
       {"zombie", Dyn::record({{"armor", bare}}), showFrame(2)},
       {"zombie", Dyn::record({{"armor", bare}}), showFrame(3)},
       {"zombie", Dyn::record({{"armor", bare}}), showFrame(5)},
       {"zombie", Dyn::record({{"armor", items({"LeatherCap", "LeatherShirt", "LeatherPants", "LeatherShoes"})}}),
        showFrame(1)},
       {"zombie", Dyn::record({{"armor", items({"IronCap", "IronShirt", "IronPants", "IronShoes"})}}), showFrame(3)},
       {"zombie", Dyn::record({{"armor", bare}, {"babyTimer", Dyn(100)}, {"direction", Dyn(1)}}), showFrame(4)},
       {"zombie", Dyn::record({{"armor", bare}}), hurt},
       {"zombie", Dyn::record({{"armor", bare}}), burning},
       {"zombie", Dyn::record({{"armor", bare}}), dying}});
  row(-29.5, {{"creeper", Dyn::record(), showFrame(1)},
              {"creeper", Dyn::record(), showFrame(2)},
              {"creeper", Dyn::record(), showFrame(3)},
              {"creeper", Dyn::record(), showFrame(4)},
              {"creeper", Dyn::record(), showFrame(5)},
              {"creeper", Dyn::record({{"charged", Dyn(true)}}), showFrame(1)},
              {"creeper", baby(), showFrame(3)},
              {"creeper", facingRight(), burning},
              {"creeper", invisible()},
              {"creeper", Dyn::record(), dying}});
  row(-27, {{"spider", Dyn::record(), showFrame(1)},
            {"spider", Dyn::record(), showFrame(2)},
            {"spider", Dyn::record(), showFrame(4)},
            {"spider", Dyn::record(), showFrame(6)},
            {"spider", Dyn::record(), showFrame(8)},
            {"spider", facingRight(), burning},
            {"spider", baby(), hurt},
            {"spider", Dyn::record(), dying}});
  const Dyn tame = Dyn::record({{"tamed", Dyn(true)}, {"collarColor", Dyn("blue")}});
  row(-24, {{"wolf", Dyn::record(), showFrame(1)},
            {"wolf", Dyn::record(), showFrame(2)},
            {"wolf", Dyn::record(), showFrame(3)},
            {"wolf", Dyn::record(), showFrame(4)},
            {"wolf", Dyn::record(), showFrame(5)},
            {"wolf", tame, showFrame(6)},
            {"wolf", tame, showFrame(7)},
            {"wolf", tame, showFrame(9)},
            {"wolf", tame, showFrame(10)},
            {"wolf", Dyn::record({{"collarColor", Dyn("red")}}), showFrame(11)},
            {"wolf", tame, showFrame(11)},
            {"wolf", baby(), burning},
            {"wolf", facingRight(), hurt},
            {"wolf", Dyn::record(), dying}});
  row(-21, {{"magmacube", Dyn::record({{"size", Dyn(1)}})},
            {"magmacube", Dyn::record({{"size", Dyn(2)}})},
            {"magmacube", Dyn::record({{"size", Dyn(2)}}),
             [this](varnel::Entity_Mob& v) {
               world->mobTmpData.get(v.id).set("animationFrame", Dyn(9));
               world->mobs.get(v.id).set("falling", Dyn(true));
             }},
            {"magmacube", Dyn::record({{"size", Dyn(3)}}), burning},
            {"magmacube", Dyn::record({{"size", Dyn(2)}}), hurt}});
  row(-17.5, {{"squid", Dyn::record({{"actualRotation", Dyn(0)}})},
              {"squid", Dyn::record({{"actualRotation", Dyn(-90)}, {"movementCooldown", Dyn(160)}})},
              {"squid", Dyn::record({{"actualRotation", Dyn(-90)}}),
               [this](varnel::Entity_Mob& v) { world->mobTmpData.get(v.id).set("closeAnimation", Dyn(8)); }},
              {"squid", Dyn::record({{"actualRotation", Dyn(-60)}, {"rotationSpeed", Dyn(1.5)}})},
              {"squid", Dyn::record({{"name", Dyn("ghost")}, {"actualRotation", Dyn(-90)}})},
              {"squid", baby()}});
  std::vector<Pose> bats;
  for (double phase : {0.0, 1.0, 2.0, 3.0, 4.0})
    bats.push_back({"bat", Dyn::record({{"speedX", Dyn(-1.0)}}), [this, phase](varnel::Entity_Mob& v) {
                      world->mobTmpData.get(v.id).set("flyFrame", Dyn(phase - 0.05));
                    }});
  bats.push_back({"bat", Dyn::record({{"hanging", Dyn(true)}})});
  bats.push_back({"bat", Dyn::record(), burning});
  bats.push_back({"bat", Dyn::record(), hurt});
  row(-14.5, bats);
  row(-11.5, {{"blaze"},
              {"blaze", Dyn::record(),
               [](varnel::Entity_Mob& v) {
                 for (int i = 0; i < 9; ++i) v.render();
               }},
              {"blaze", facingRight(), burning},
              {"blaze", Dyn::record(), hurt},
              {"blaze", invisible()}});
  row(-8.5, {{"snowgolem"},
             {"snowgolem", facingRight()},
             {"snowgolem", baby(), burning},
             {"snowgolem", Dyn::record(), hurt},
             {"snowgolem", Dyn::record(), dying}});
  std::vector<Pose> rabbits;
  for (int32_t coat = 1; coat <= 8; ++coat) rabbits.push_back({"rabbit", Dyn::record({{"rabbitType", Dyn(coat)}})});
  rabbits.push_back({"rabbit", Dyn::record({{"falling", Dyn(true)}, {"speedY", Dyn(0.3)}})});
  rabbits.push_back({"rabbit", Dyn::record({{"falling", Dyn(true)}})});
  rabbits.push_back({"rabbit", Dyn::record({{"name", Dyn("Toast")}}), burning});
  rabbits.push_back({"rabbit", Dyn::record({{"name", Dyn("moose")}, {"direction", Dyn(1)}})});
  row(-5.5, rabbits);

  auto picture = draw();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "mob-kinds.png").empty());
  // The invisible creeper leaves the sky; the idle one beside the first shows.
  EXPECT_TRUE(varnel_test::near(screenAt(*picture, 18, -29.5 - 0.8), {0x8F, 0xB8, 0xDE, 0xFF}, 2));
  EXPECT_FALSE(varnel_test::near(screenAt(*picture, 2, -29.5 - 0.8), {0x8F, 0xB8, 0xDE, 0xFF}, 2));
  EXPECT_FALSE(varnel_test::near(screenAt(*picture, 2, -33 - 1), {0x8F, 0xB8, 0xDE, 0xFF}, 2)) << "the zombie";
}

// The farm animals, the skeleton, the ghast, the slime, the nethereye, the enderman and the
// zombie pigman: every animation frame, baby, mirrored, hurt, dying, invisible and burning, and
// their own looks (a saddle, three cows and the charge, four wools shorn and grazing, a
// mustache, a chicken looking back in shades, a ghast leaning into its flight and attacking,
// a slime in the air, an enderman with a block, a pigman with its sword).
TEST_F(MobKindPictures, TheFarmAndNetherKindsInTheirPoses) {
  openStage();
  const auto onFire = [this](varnel::Entity_Mob& v) {
    world->burningEntities.set(v.id, Dyn(true));
    v.fire = true;
  };
  const Dyn saddled = Dyn::record({{"saddleItem", items({"saddle"}).get(0)}});
  row(-34,
      {{"pig", Dyn::record(), showFrame(1)},
       {"pig", Dyn::record(), showFrame(2)},
       {"pig", Dyn::record(), showFrame(3)},
       {"pig", Dyn::record(), showFrame(4)},
       {"pig", saddled, showFrame(1)},
       {"pig", saddled, showFrame(2)},
       {"pig", baby()},
       {"pig", facingRight(), hurt},
       {"pig", saddled, onFire},
       {"pig", Dyn::record(), dying},
       {"pig", invisible()}},
      2.2);
  std::vector<Pose> cows;
  for (int32_t cell = 1; cell <= 12; ++cell) cows.push_back({"cow", Dyn::record(), showFrame(cell)});
  cows.push_back({"cow", baby(), onFire});
  cows.push_back({"cow", facingRight(), dying});
  row(-31.5, cows, 2.9);
  std::vector<Pose> sheep;
  for (int32_t f = 1; f <= 5; ++f) sheep.push_back({"sheep", Dyn::record({{"color", Dyn("white")}}), showFrame(f)});
  for (const char* wool : {"red", "blue", "black", "lime"}) {
    sheep.push_back({"sheep", Dyn::record({{"color", Dyn(wool)}}), showFrame(4)});
    sheep.push_back({"sheep", Dyn::record({{"color", Dyn(wool)}, {"sheared", Dyn(true)}}), showFrame(5)});
  }
  sheep.push_back({"sheep", Dyn::record({{"armor", items({"MustacheCap", "air", "air", "air"})}}), showFrame(1)});
  sheep.push_back({"sheep", Dyn::record({{"armor", items({"MustacheCap", "air", "air", "air"})}}), showFrame(4)});
  sheep.push_back({"sheep", baby(), onFire});
  sheep.push_back({"sheep", facingRight(), hurt});
  row(-29, sheep, 2);
  std::vector<Pose> chickens;
  for (int32_t f = 1; f <= 11; ++f) chickens.push_back({"chicken", Dyn::record(), showFrame(f)});
  chickens.push_back(
      {"chicken", Dyn::record({{"armor", items({"ShadesCap", "air", "air", "air"})}}), [this](varnel::Entity_Mob& v) {
         world->mobTmpData.get(v.id).set("lookingBackwards", Dyn(true));
         v.gotoAndStop(1);
       }});
  chickens.push_back({"chicken", baby()});
  chickens.push_back({"chicken", facingRight(), hurt});
  chickens.push_back({"chicken", invisible(), onFire});
  chickens.push_back({"chicken", Dyn::record(), dying});
  row(-27, chickens, 1.4);
  std::vector<Pose> skeletons;
  for (int32_t f = 1; f <= 6; ++f) skeletons.push_back({"skeleton", Dyn::record(), showFrame(f)});
  skeletons.push_back({"skeleton", baby(), showFrame(3)});
  skeletons.push_back({"skeleton", facingRight(), showFrame(2)});
  skeletons.push_back({"skeleton", Dyn::record(), hurt});
  skeletons.push_back({"skeleton", Dyn::record(), onFire});
  skeletons.push_back({"skeleton", Dyn::record(), dying});
  row(-24, skeletons, 1.9);
  row(-19.5,
      {{"ghast"},
       {"ghast", Dyn::record({{"speedX", Dyn(2.0)}})},
       {"ghast", Dyn::record({{"speedX", Dyn(2.0)}, {"direction", Dyn(1)}})},
       {"ghast", Dyn::record({{"attackCooldown", Dyn(7)}})},
       {"ghast", baby(), hurt}},
      5.8, 3.5);
  row(-14.5,
      {{"slime", Dyn::record({{"size", Dyn(1)}})},
       {"slime", Dyn::record({{"size", Dyn(2)}})},
       {"slime", Dyn::record({{"size", Dyn(3)}})},
       {"slime", Dyn::record({{"size", Dyn(2)}}),
        [this](varnel::Entity_Mob& v) {
          world->mobTmpData.get(v.id).set("animationFrame", Dyn(16));
          world->mobs.get(v.id).set("falling", Dyn(true));
        }},
       {"slime", Dyn::record({{"size", Dyn(2)}}), onFire},
       {"slime", Dyn::record({{"size", Dyn(2)}}), hurt},
       {"nethereye", Dyn::record({{"speedX", Dyn(2.0)}})},
       {"nethereye", Dyn::record({{"speedX", Dyn(-2.0)}})},
       {"nethereye", Dyn::record({{"speedY", Dyn(3.0)}})},
       {"nethereye", Dyn::record({{"speedX", Dyn(1.0)}, {"speedY", Dyn(1.5)}}), onFire},
       {"nethereye", Dyn::record(), dying}},
      2.6);
  const Dyn holding = Dyn::record({{"handItems", items({"dt"})}});
  std::vector<Pose> endermen;
  for (int32_t f = 1; f <= 6; ++f)
    endermen.push_back({"enderman", Dyn::record({{"handItems", items({"air"})}}), showFrame(f)});
  endermen.push_back({"enderman", holding, showFrame(1)});
  endermen.push_back({"enderman", Dyn::record({{"handItems", items({"dt"})}, {"direction", Dyn(1)}}), showFrame(3)});
  endermen.push_back({"enderman", holding, onFire});
  endermen.push_back({"enderman", holding, hurt});
  endermen.push_back({"enderman", holding, dying});
  row(-8, endermen, 2);
  const Dyn sword = Dyn::record({{"handItems", items({"GoldSword"})}});
  std::vector<Pose> pigmen;
  for (int32_t f = 1; f <= 6; ++f) pigmen.push_back({"zombiepigman", sword, showFrame(f)});
  pigmen.push_back({"zombiepigman", Dyn::record({{"handItems", items({"GoldSword"})}, {"babyTimer", Dyn(100)}})});
  pigmen.push_back({"zombiepigman", Dyn::record({{"handItems", items({"GoldSword"})}, {"direction", Dyn(1)}}), hurt});
  pigmen.push_back({"zombiepigman", sword, onFire});
  pigmen.push_back({"zombiepigman", sword, dying});
  pigmen.push_back({"zombiepigman", Dyn::record({{"handItems", items({"air"})}})});
  row(-3.5, pigmen, 2);

  auto picture = draw();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "mob-kinds-farm-nether.png").empty());
  EXPECT_FALSE(varnel_test::near(screenAt(*picture, 2, -34 - 0.6), {0x8F, 0xB8, 0xDE, 0xFF}, 2)) << "the pig";
  EXPECT_TRUE(varnel_test::near(screenAt(*picture, 2 + 10 * 2.2, -34 - 0.6), {0x8F, 0xB8, 0xDE, 0xFF}, 2))
      << "the invisible pig";
}

// Spawn skins in the skin "quibbet" in their five poses, bare and in iron, one mirrored; and
// the ender dragon flying left, flying right (turned and mirrored), diving mid-turn, mid-flap,
// with its jaw open, and dying.
TEST_F(MobKindPictures, TheSpawnSkinsAndTheDragon) {
  openStage();
  world->loadedSkins.set("quibbet", Dyn::instance(quorant::makeRef<varnel::Skin>(
                                        quorant::AssetManager::getImage(varnel::SkinLoader::DEFAULT_SKIN_IMAGE))));
  const Dyn bare = items({"air", "air", "air", "air"});
  const Dyn iron = items({"IronCap", "IronShirt", "IronPants", "IronShoes"});
  // Each pose sets the records the skin reads and draws a few frames into its cycle.
  const auto pose = [this](Dyn fields, Dyn tmpFields, int frames) {
    return [this, fields, tmpFields, frames](varnel::Entity_Mob& v) {
      Dyn record = world->mobs.get(v.id);
      fields.fields().forEach([&](const std::string& k, const Dyn& value) { record.set(k, value); });
      Dyn tmp = world->mobTmpData.get(v.id);
      tmpFields.fields().forEach([&](const std::string& k, const Dyn& value) { tmp.set(k, value); });
      for (int i = 1; i < frames; ++i) v.render();
    };
  };
  const Dyn walking = Dyn::record({{"keys", Dyn::record({{"left", Dyn(true)}})}, {"speedX", Dyn(-1.5)}});
  const Dyn falling = Dyn::record({{"wasFalling", Dyn(1)}, {"falling", Dyn(true)}});
  const Dyn none = Dyn::record();
  const Dyn mining = Dyn::record({{"miningAnimation", Dyn(true)}});
  const Dyn hurting = Dyn::record({{"hurtAnimation", Dyn(5)}});
  std::vector<Pose> skins;
  for (const Dyn& armor : {bare, iron}) {
    const Dyn worn = Dyn::record({{"skin", Dyn("quibbet")}, {"armor", armor}});
    skins.push_back({"spawnskin", worn, pose(none, none, 1)});
    skins.push_back({"spawnskin", worn, pose(walking, none, 10)});
    skins.push_back({"spawnskin", worn, pose(none, mining, 8)});
    skins.push_back({"spawnskin", worn, pose(none, hurting, 1)});
    skins.push_back({"spawnskin", worn, pose(falling, none, 1)});
  }
  skins.push_back({"spawnskin", Dyn::record({{"skin", Dyn("quibbet")}, {"armor", iron}, {"direction", Dyn(1)}}),
                   [pose, walking, none](varnel::Entity_Mob& v) {
                     v.scaleX = -1;
                     pose(walking, none, 14)(v);
                   }});
  row(-33, skins, 2.2);

  using D = varnel::Entity_Mob_EnderDragon;
  // A dragon flown for some frames at a speed, then posed.
  const auto flown = [this](double speedX, double speedY, int frames, std::function<void(D&)> then = {}) {
    return [this, speedX, speedY, frames, then](varnel::Entity_Mob& v) {
      auto& d = dynamic_cast<D&>(v);
      Dyn record = world->mobs.get(v.id);
      record.set("speedX", Dyn(speedX));
      record.set("speedY", Dyn(speedY));
      for (int i = 1; i < frames; ++i) d.render();
      if (then) then(d);
    };
  };
  // Facing the sheet's way: the rig turns and flips itself for the flight.
  const Dyn sheetWay = Dyn::record({{"direction", Dyn(0)}});
  row(-28, {{"enderdragon", sheetWay, flown(-2, 0, 30)}}, 0, 3);
  row(-21, {{"enderdragon", sheetWay, flown(2, 0, 200)}}, 0, 41);
  // Diving down to the left, a few frames into the turn: the head has turned, the neck and the
  // tail lag behind it.
  row(-11, {{"enderdragon", sheetWay, flown(-1.5, 1.5, 4)}}, 0, 3);
  row(-13,
      {{"enderdragon", sheetWay,
        flown(-2, 0, 30,
              [](D& d) {
                d.mobMovie.body().playing = true;
                for (int i = 0; i < 20; ++i) d.render();
              })}},
      0, 23);
  row(-4,
      {{"enderdragon", sheetWay,
        flown(-2, 0, 30,
              [](D& d) {
                d.mobMovie.head().playing = true;
                for (int i = 0; i < 9; ++i) d.render();
              })}},
      0, 3);
  row(-6,
      {{"enderdragon", sheetWay,
        flown(-2, 0, 30,
              [](D& d) {
                d.rotation = 15;
                d.colorTransform = {1, 0.3, 0.3, 1, 20, 0, 0, 0};
              })}},
      0, 23);

  auto picture = draw();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "mob-kinds-spawnskins-dragon.png").empty());
  EXPECT_FALSE(varnel_test::near(screenAt(*picture, 2, -33 - 1), {0x8F, 0xB8, 0xDE, 0xFF}, 2)) << "a spawn skin";
  EXPECT_FALSE(varnel_test::near(screenAt(*picture, 3 + 5.2, -28 + 0.5), {0x8F, 0xB8, 0xDE, 0xFF}, 2))
      << "the dragon's body";
}

}  // namespace mob_kind_pictures

namespace mob_kind_pictures {

// Every kind (and the two cow variants) drawn once alive, and once dying as a mob that died on
// its first tick in view does (so it was never drawn alive): each dying mob shows about as many
// pixels of its own as it does alive (within a tenth), tipped over or not. A dying mob that showed a sheet cell
// with no art of its own, or a pale box round its parts, is caught by the count. The dragon has
// its own death (below, with the hurt and dying figures over the sky).
TEST_F(MobKindPictures, EveryKindDyingDrawsAboutAsMuchOfItselfAsAlive) {
  openStage();
  world->gameRules.set("domobloot", Dyn(false));  // no drops beside the body
  world->loadedSkins.set("quibbet", Dyn::instance(quorant::makeRef<varnel::Skin>(
                                        quorant::AssetManager::getImage(varnel::SkinLoader::DEFAULT_SKIN_IMAGE))));
  // The pixels off the sky (the stone's included: the same in every picture).
  const auto counted = [](const quorant::Image& picture) {
    const std::vector<uint8_t>& bytes = picture.data->bytes;
    int n = 0;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
      n += bytes[i] == 0x8F && bytes[i + 1] == 0xB8 && bytes[i + 2] == 0xDE && bytes[i + 3] == 0xFF ? 0 : 1;
    return n;
  };
  const auto frame = [&] {
    scene->clear();
    game->renderWorld();
    for (auto& [id, pool] : game->worldView.entityPools) pool->renderTo(game->worldCamera(), *scene);
    scene->render();
    return varnel_test::keptPicture(*scene);
  };
  const int blank = counted(*frame());
  std::vector<std::string> kinds;
  for (std::string_view kind : varnel::MOB_KIND_KEYS)
    if (kind != "enderdragon" && kind != "player") kinds.emplace_back(kind);
  kinds.insert(kinds.end(), {"mooshroom", "cowctus"});
  for (const std::string& kind : kinds) {
    SCOPED_TRACE(kind);
    // Alive: drawn as the tick draws a mob in view, in the middle of the picture.
    const auto spawn = [&](double health) {
      const std::string id = varnel::Entity_Mob::spawnMob(*game, kind, BLOCKS_WIDE / 2.0, -BLOCKS_HIGH / 2.0);
      Dyn record = world->mobs.get(id);
      record.set("health", Dyn(health));
      if (kind == "spawnskin") record.set("skin", Dyn("quibbet"));
      game->entityLogicMob(id);
      return id;
    };
    const std::string living = spawn(20);
    auto alive = game->getMob(living);
    ASSERT_TRUE(alive);
    alive->renderMob(living);
    const int own = counted(*frame()) - blank;
    EXPECT_GT(own, 50);
    varnel::Entity_Mob::removeMob(*game, living);
    // Dying: killed by its first tick, then tipping over; drawn at about 35 and 70 degrees.
    const std::string dying = spawn(0);
    auto view = game->getMob(dying);
    ASSERT_TRUE(view);
    for (int tick = 1; tick <= 24; ++tick) {
      quorant::Ref<varnel::Entity_Base> held(view.get());
      held->run();
      ASSERT_TRUE(world->mobs.has(dying)) << "tick " << tick;
      if (tick != 6 && tick != 24) continue;
      const int shown = counted(*frame()) - blank;
      EXPECT_NEAR(shown, own, own * 0.1)
          << "dead " << varnel::MobRecord(world->mobs.get(dying)).integerOr0(varnel::MobRecord::DEAD);
    }
    varnel::Entity_Mob::removeMob(*game, dying);
  }
}

}  // namespace mob_kind_pictures

namespace mob_kind_pictures {

// A hurt zombie, a dying pig, the dying player and the dying dragon (hurt when it was killed, so
// it dies in the hurt tint) over the plain sky, the mobs each brought there by its own ticks, the
// player posed as its dying step poses it. The same frame drawn again with the tints taken out
// (the mob pool's tint values, the player's colour transform) gives the figures' silhouettes:
// outside them every pixel of the tinted frame is the sky's, and inside them each figure is
// redder than untinted.
TEST_F(MobKindPictures, HurtAndDyingFiguresLeaveTheSkyAroundThemAsItIs) {
  openStage();
  world->gameRules.set("domobloot", Dyn(false));
  const Dyn bare = items({"air", "air", "air", "air"});
  const auto spawn = [&](const char* kind, double x, double y) {
    const std::string id = varnel::Entity_Mob::spawnMob(*game, kind, x, y);
    if (std::string(kind) == "zombie") world->mobs.get(id).set("armor", bare);
    game->entityLogicMob(id);
    return id;
  };
  const auto tick = [&](const std::string& id, int n) {
    for (int i = 0; i < n && world->mobs.has(id); ++i) {
      quorant::Ref<varnel::Entity_Base> held(game->getMob(id).get());
      held->run();
    }
  };
  // The small figures in a row above the dragon, whose tail reaches far to its left.
  constexpr double ROW = -31;
  const std::string zombie = spawn("zombie", 6, ROW), pig = spawn("pig", 12, ROW),
                    dragon = spawn("enderdragon", 24, -20);
  world->mobs.get(dragon).set("official", Dyn(true));
  tick(zombie, 1);
  varnel::Entity_Mob::hurtMob(*game, zombie, 2, "attack");
  tick(zombie, 2);
  world->mobs.get(pig).set("health", Dyn(0));
  tick(pig, 20);  // killed, then tipping over
  tick(dragon, 1);
  varnel::Entity_Mob::hurtMob(*game, dragon, 2, "attack");
  tick(dragon, 1);
  world->mobs.get(dragon).set("health", Dyn(0));
  tick(dragon, 12);  // killed, then rising
  for (const std::string& id : {zombie, pig, dragon}) ASSERT_TRUE(world->mobs.has(id)) << id;
  EXPECT_GT(varnel::MobRecord(world->mobs.get(pig)).integerOr0(varnel::MobRecord::DEAD), 0);
  EXPECT_GT(varnel::MobRecord(world->mobs.get(dragon)).integerOr0(varnel::MobRecord::DEAD), 0);
  varnel::SkinLoader::loadDefault(false, *varnel::SkinLoader::frames, true);  // the player's skin
  world->worldX = 18;
  world->worldY = ROW;
  const varnel::ColorTransform dyingPlayer{1, 0.3, 0.3, 1, 20.0 / 255, 0, 0, 0};
  game->model.characterColorTransform = dyingPlayer;
  game->model.characterRotation = -60;

  const auto frame = [&] {
    scene->clear();
    game->renderWorld();
    game->renderPlayer();
    for (auto& [id, pool] : game->worldView.entityPools) pool->renderTo(game->worldCamera(), *scene);
    scene->render();
    return varnel_test::keptPicture(*scene);
  };
  auto tinted = frame();
  EXPECT_FALSE(varnel_test::savePicture(*tinted, "mob-hurt-and-dying-over-the-sky.png").empty());
  quorant::QuadPoolEntity& mobs = *game->worldView.entityPools.at("mob")->entity;
  std::vector<double> colour = mobs.extraValues("color");
  for (size_t i = 0; i < colour.size(); ++i)
    if (i % 4 != 3) colour[i] = 1;
  mobs.setAttrib("color", colour);
  mobs.setAttrib("colorOffset", std::vector<double>(mobs.extraValues("colorOffset").size(), 0.0));
  game->model.characterColorTransform = varnel::ColorTransform{1, 1, 1, 1, 0, 0, 0, 0};
  auto plain = frame();
  EXPECT_FALSE(varnel_test::savePicture(*plain, "mob-hurt-and-dying-untinted.png").empty());

  const varnel_test::Rgba sky{0x8F, 0xB8, 0xDE, 0xFF};
  const int w = BLOCKS_WIDE * 30, h = BLOCKS_HIGH * 30;
  // The row's figures split halfway between them; the dragon below the row.
  const auto screenX = [&](double x) { return (x - game->camera.x) * game->zoom + w / 2.0; };
  const auto screenY = [&](double y) { return (y - game->camera.y) * game->zoom + h / 2.0; };
  const double splits[] = {screenX(9), screenX(15)}, rowBottom = screenY(ROW + 2);
  const char* names[] = {"the hurt zombie", "the dying pig", "the dying player", "the dying dragon"};
  int outside = 0;
  std::array<double, 4> redder{}, count{};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const varnel_test::Rgba p = varnel_test::sceneAt(*plain, x, y), t = varnel_test::sceneAt(*tinted, x, y);
      if (p == sky) {
        outside += t == sky ? 0 : 1;
        continue;
      }
      const size_t figure = y >= rowBottom ? 3 : x < splits[0] ? 0 : x < splits[1] ? 1 : 2;
      redder[figure] += (t[0] - t[1]) - (p[0] - p[1]);
      ++count[figure];
    }
  EXPECT_EQ(outside, 0) << "pixels off the sky outside the figures";
  for (size_t figure = 0; figure < 4; ++figure) {
    ASSERT_GT(count[figure], 100) << names[figure];
    EXPECT_GT(redder[figure] / count[figure], 20) << names[figure] << " is red-tinted";
  }
}

}  // namespace mob_kind_pictures
