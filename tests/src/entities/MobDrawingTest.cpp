// Mob drawing through the entity pass: animation frames by the record, the view's scale, alpha
// and name tag, the shared pool "mob"; and, on a small generated world, a mob that the world
// step spawns and the pass draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "renderers/EntityPool.hpp"
#include "entities/Entity_Mob.hpp"
#include "world/MobDefinition.hpp"
#include "world/MobRecord.hpp"
#include "entities/mobs/Entity_Mob_StandIn.hpp"
#include "quorant/ClassRegistry.hpp"
#include "src/app/GameFixture.hpp"
#include "src/world/FakeWorld.hpp"
#include "support/TraceCapture.hpp"
#include "world/MobTable.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Mob;
using varnel::MobRecord;

class MobDrawing : public varnel_test::GameFixture {
 protected:
  // A mob of the kind at (20.5, REST), resting on the stone so that its ticks leave it there,
  // with the camera on it, and its view made by the pass.
  static constexpr double REST = -10 + 1.0 / 6;
  quorant::Ref<Entity_Mob> mob(const char* type, Dyn extra = Dyn::record()) {
    Dyn record = Entity_Mob::prepareMobData(*game, type, "m1", 20.5, REST);
    extra.fields().forEach([&](const std::string& k, const Dyn& v) { record.set(k, v); });
    world->mobs.set("m1", record);
    game->camera.set(20.5, -10);
    game->entityLogicMob("m1");
    return game->getMob("m1");
  }
  Dyn record() { return world->mobs.get("m1"); }
  // The frames shown over `ticks` runs.
  std::vector<int32_t> frames(Entity_Mob& view, int ticks) {
    std::vector<int32_t> shown;
    for (int i = 0; i < ticks; ++i) {
      view.run();
      shown.push_back(view.currentFrame);
    }
    return shown;
  }
  static Dyn walking(double speed) {
    return Dyn::record({{"keys", Dyn::record({{"left", Dyn(false)}, {"right", Dyn(true)}})}, {"speedX", Dyn(speed)}});
  }
};

TEST_F(MobDrawing, AnimationFramesFollowTheRecord) {
  // The cow walks through frames 2, 1, 3, each for 8 ticks. No chance comes true, so its own
  // wandering cannot stop the walk or turn it.
  varnel_test::fixRandom(0.99);
  auto cow = mob("cow", walking(1.5));
  ASSERT_TRUE(cow);
  std::vector<int32_t> shown = frames(*cow, 25);
  EXPECT_EQ(std::vector<int32_t>(shown.begin(), shown.begin() + 8), std::vector<int32_t>(8, 2));
  EXPECT_EQ(shown[8], 1);
  EXPECT_EQ(shown[15], 1);
  EXPECT_EQ(shown[16], 3);
  EXPECT_EQ(shown[24], 2);
  EXPECT_EQ(MobRecord(record()).textOrEmpty(MobRecord::ANIMATION_TYPE), "walk");
  // The transient record is made by the first run.
  EXPECT_TRUE(world->mobTmpData.get("m1").isKeyed());

  // |speedX| 1 is no walk.
  record().set("speedX", Dyn(-1));
  cow->run();
  EXPECT_EQ(MobRecord(record()).textOrEmpty(MobRecord::ANIMATION_TYPE), "idle");
  EXPECT_EQ(cow->currentFrame, 1);

  // A mooshroom's frames are moved by its variant's offset.
  world->entities = Dyn::map();
  auto mooshroom = mob("cow", walking(1.5));
  record().set("variant", Dyn("mooshroom"));
  shown = frames(*mooshroom, 17);
  EXPECT_EQ((std::vector<int32_t>{shown[0], shown[8], shown[16]}), (std::vector<int32_t>{11, 10, 12}));

  // Eating without an "eating" animation falls through to the walk; a sheep has one.
  record().set("eating", Dyn(true));
  mooshroom->run();
  EXPECT_EQ(MobRecord(record()).textOrEmpty(MobRecord::ANIMATION_TYPE), "walk");
  world->entities = Dyn::map();
  auto sheep = mob("sheep", walking(1.5));
  record().set("eating", Dyn(true));
  sheep->run();
  EXPECT_EQ(MobRecord(record()).textOrEmpty(MobRecord::ANIMATION_TYPE), "eating");
  EXPECT_EQ(sheep->currentFrame, 4);

  // An override the kind lacks: a warning, frame 1 for that tick, the automatic choice after.
  world->mobTmpData.get("m1").set("animationOverride", Dyn("dance"));
  world->mobTmpData.get("m1").set("animationOffset", Dyn(2));
  sheep->run();
  EXPECT_TRUE(varnel_test::traced("Couldn't find animation 'dance' for sheep"));
  EXPECT_EQ(sheep->currentFrame, 3) << "frame 1 and the offset";
  EXPECT_TRUE(world->mobTmpData.get("m1").get("animationOverride").isNull());
  sheep->run();
  EXPECT_EQ(MobRecord(record()).textOrEmpty(MobRecord::ANIMATION_TYPE), "eating");
  // A known override wins over the choice.
  world->mobTmpData.get("m1").set("animationOverride", Dyn("idle"));
  world->mobTmpData.get("m1").set("animationOffset", Dyn(0));
  sheep->run();
  EXPECT_EQ(sheep->currentFrame, 1);
}

TEST_F(MobDrawing, ScaleAlphaAndPosition) {
  struct Case {
    int32_t direction;
    int32_t babyTimer;
    double scaleX, scaleY;
  };
  for (const Case& c : {Case{1, 50, -0.7, 0.7}, Case{0, 0, 1, 1}, Case{1, 0, -1, 1}, Case{0, 9, 0.7, 0.7}}) {
    world->entities = Dyn::map();
    auto pig = mob("pig", Dyn::record({{"direction", Dyn(c.direction)}, {"babyTimer", Dyn(c.babyTimer)}}));
    pig->run();
    EXPECT_DOUBLE_EQ(pig->scaleX, c.scaleX) << c.direction << " " << c.babyTimer;
    EXPECT_DOUBLE_EQ(pig->scaleY, c.scaleY);
    EXPECT_DOUBLE_EQ(pig->movieX, 20.5);
    EXPECT_DOUBLE_EQ(pig->movieY, REST - 1.0 / 6);
  }
  auto pig = game->getMob("m1");
  ASSERT_EQ(pig->quadPositions.size(), 3u) << "body, saddle, flame";
  ASSERT_TRUE(game->worldView.entityPools.count("mob"));
  EXPECT_EQ(pig->entity.get(), game->worldView.entityPools.at("mob")->entity.get());

  // Invisibility, then not.
  record().set("effects", Dyn::record({{"invisibility", Dyn::record({{"duration", Dyn(100)}, {"level", Dyn(1)}})}}));
  pig->run();
  EXPECT_EQ(pig->alpha, 0);
  record().set("effects", Dyn::record());
  pig->run();
  EXPECT_EQ(pig->alpha, 1);
  // Burning.
  world->burningEntities.set("m1", Dyn(true));
  pig->run();
  EXPECT_TRUE(pig->fire);

  // Leaving the view (but not the area where mobs act): drawn once more with alpha 0; a mob never
  // drawn is not drawn at all.
  game->camera.set(45, -10);
  pig->run();
  EXPECT_EQ(pig->alpha, 0);
  world->entities = Dyn::map();
  auto unseen = mob("pig");
  game->camera.set(45, -10);
  unseen->run();
  EXPECT_FALSE(unseen->hasRendered);
  EXPECT_EQ(unseen->alpha, 1);
  EXPECT_TRUE(unseen->quadPositions.empty());
}

TEST_F(MobDrawing, TheNameTagShowsNearThePointerAndThePlayer) {
  struct Case {
    const char* name;
    double pointerX, pointerY;
    bool shows;
  };
  world->worldX = 22;
  world->worldY = -10;
  const Case cases[] = {
      {"Bob", 21, REST - 0.5, true},
      {"Bob", 22.5, REST, false},  // 2 blocks from the mob
      {"Bob", 20.5, REST - 1.9, true},
      {"", 20.5, REST, false},
  };
  for (const Case& c : cases) {
    world->entities = Dyn::map();
    auto pig = mob("pig", Dyn::record({{"name", Dyn(c.name)}}));
    game->mouseWorldPosition = quorant::Point(c.pointerX, c.pointerY);
    pig->run();
    EXPECT_EQ(pig->showNametag, c.shows) << c.name << " " << c.pointerX << " " << c.pointerY;
    if (c.shows) {
      EXPECT_EQ(pig->nametagText, c.name);
    }
  }
  // Within 2 of the mob but 4 or more from the player.
  world->worldX = 16.5;
  world->entities = Dyn::map();
  auto pig = mob("pig", Dyn::record({{"name", Dyn("Bob")}}));
  game->mouseWorldPosition = quorant::Point(20.5, -10);
  pig->run();
  EXPECT_FALSE(pig->showNametag);
  game->mouseWorldPosition = quorant::Point(20.4, -10);
  pig->run();
  EXPECT_TRUE(pig->showNametag);
}

TEST_F(MobDrawing, EveryKindOfTheTableDrawsItselfWithoutAStandInPicture) {
  using varnel::Entity_Mob_StandIn;
  // None of the mob table's kinds is left to the stand-in: no stand-in picture, and no stand-in
  // class under a kind's class name (a kind added without its code fails here, by name).
  std::vector<std::string> standIns;
  for (std::string_view kind : varnel::MOB_KIND_KEYS)
    if (Entity_Mob_StandIn::sheetRegion(kind, 1)) standIns.push_back(std::string(kind) + " (picture)");
  for (std::string_view name : varnel::mobKindConstructors())
    if (const quorant::ClassInfo* info = quorant::ClassRegistry::findClass(name); !info || !info->built)
      standIns.emplace_back(name);
  EXPECT_EQ(standIns, std::vector<std::string>{});
  // Every kind's constructor names a class of its own, none the stand-in.
  for (std::string_view kind : varnel::MOB_KIND_KEYS) {
    if (kind == "player") continue;
    const varnel::MobDefinition* def = world->mobData.find(kind);
    ASSERT_TRUE(def) << kind;
    quorant::Ref<varnel::Entity_Base> view =
        varnel::Entity_Base::create(quorant::ClassRegistry::findClass(def->constructor));
    ASSERT_TRUE(view) << kind;
    EXPECT_FALSE(dynamic_cast<Entity_Mob_StandIn*>(view.get())) << kind;
  }
}

// A small generated world by day: the world step's passive spawning finds a spot on dirt in the
// ring round the player, counts the mob, and the entity pass draws it.
TEST_F(MobDrawing, AGeneratedWorldSpawnsAPassiveMobThatIsDrawn) {
  auto generated = std::make_shared<varnel::World>();
  generated->worldWidth = 200;
  varnel::Game::Options options;
  options.generate = true;
  options.seedText = "12345";
  game = makeGame(generated, options);
  world = generated;
  while (game->worldGen.generatingWorld != 0 || game->worldGen.making) game->ef2();
  world->tim = 10;
  world->difficulty = "peaceful";
  world->mobs = Dyn::map();
  Entity_Mob::resetMobCount(*game);
  // Every passive kind but the pig at its cap.
  for (int32_t varnel::World::*full :
       {&varnel::World::squidNum, &varnel::World::cowNum, &varnel::World::sheepNum, &varnel::World::chickenNum,
        &varnel::World::rabbitNum, &varnel::World::wolfNum, &varnel::World::batNum})
    (*world).*full = 10;
  // The pig's chance comes true; the search draws from a fixed sequence.
  uint64_t state = 99;
  int draws = 0;
  quorant::Random::setSource([&] {
    if (draws++ == 0) return 0.0;
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  });
  game->worldStep.spawnMobsNaturally();
  ASSERT_EQ(world->mobs.size(), 1u);
  const std::string id = world->mobs.keys().front();
  MobRecord pig(world->mobs.get(id));
  EXPECT_EQ(pig.type(), "pig");
  EXPECT_EQ(world->pigNum, 1);
  const double distance = std::hypot(pig.x() - world->worldX, pig.y() - world->worldY);
  EXPECT_GE(distance, 15 - 2);
  EXPECT_LE(distance, 60 + 2);
  const std::string& ground =
      world->getFG(static_cast<int32_t>(std::floor(pig.x())), static_cast<int32_t>(std::floor(-pig.y())) - 1);
  EXPECT_TRUE(ground == "dt" || ground == "cdt" || ground == "myc") << ground;

  game->camera.set(pig.x(), pig.y());
  game->runWorldLogic();
  auto view = game->getMob(id);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->hasRendered);
  EXPECT_EQ(view->quadPositions.size(), 3u) << "the pig's body, saddle and flame";
  EXPECT_GE(game->worldView.entityPools.at("mob")->entity->numQuads, 3);
}

}  // namespace
