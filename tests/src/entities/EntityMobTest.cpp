// Making mobs from typed kinds and the mob routines that read the kinds' definitions.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "entities/Entity_Mob.hpp"
#include "entities/MobRecord.hpp"
#include "src/app/GameFixture.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Mob;
using varnel::MobRecord;

class EntityMob : public varnel_test::GameFixture {};

TEST_F(EntityMob, SpawnMobStoresTheKindOfATypedName) {
  struct Case {
    const char* typed;
    const char* type;
    const char* variant;
    int32_t health;
    int32_t varnel::World::*counter;
  };
  const Case cases[] = {
      {"cow", "cow", "", 10, &varnel::World::cowNum},
      {"mooshroom", "cow", "mooshroom", 10, &varnel::World::cowNum},
      {"cowctus", "cow", "cowctus", 10, &varnel::World::cowNum},
      {"netherwalker", "nethereye", "", 20, &varnel::World::nethereyeNum},
      {"enderdragon", "enderdragon", "", 333, &varnel::World::enderdragonNum},
  };
  for (const Case& c : cases) {
    int32_t before = (*world).*c.counter;
    std::string id = Entity_Mob::spawnMob(*game, c.typed, 3.5, -10, Dyn("Rosie"));
    MobRecord mob(world->mobs.get(id));
    ASSERT_TRUE(mob.exists()) << c.typed;
    EXPECT_EQ(mob.type(), c.type) << c.typed;
    EXPECT_EQ(mob.textOrEmpty(MobRecord::VARIANT), c.variant) << c.typed;
    EXPECT_EQ(mob.health(), c.health) << c.typed;
    EXPECT_EQ(mob.textOrEmpty(MobRecord::NAME), "Rosie") << c.typed;
    EXPECT_EQ(mob.id(), id);
    EXPECT_EQ((*world).*c.counter, before + 1) << c.typed;
  }
  // A name that is no kind of the table adds nothing.
  const size_t mobs = world->mobs.size();
  const int32_t ids = world->mobNum;
  for (const char* typed : {"dragon", "player", "Cow"}) {
    EXPECT_EQ(Entity_Mob::spawnMob(*game, typed, 0, 0), "undefined") << typed;
    EXPECT_TRUE(varnel_test::traced(std::string("Mob ") + typed + " not identified")) << typed;
  }
  EXPECT_EQ(world->mobs.size(), mobs);
  EXPECT_EQ(world->mobNum, ids);
}

TEST_F(EntityMob, ReadersOfTheDefinitions) {
  world->mobs.set("pig1", Dyn::record({{"type", "pig"}, {"health", 3}, {"babyTimer", 100}}));
  world->mobs.set("wolf1", Dyn::record({{"type", "wolf"}, {"health", 20}, {"tamed", true}, {"tamedBy", "char"}}));
  world->mobs.set("odd1", Dyn::record({{"type", "gryphon"}, {"health", 7}}));
  EXPECT_EQ(Entity_Mob::mobMaxHealth(*game, world->mobs.get("pig1")), 10);
  EXPECT_EQ(Entity_Mob::mobMaxHealth(*game, world->mobs.get("odd1")), 7) << "a type outside the table";
  // A baby's box is 0.7 of its kind's; the player's id has the player's box.
  EXPECT_EQ(Entity_Mob::mobCollisionBounds(*game, "pig1").toArray(),
            (std::array<double, 4>{-0.8 * 0.7, -0.8 * 0.7, 1.6 * 0.7, 0.8 * 0.7}));
  EXPECT_EQ(Entity_Mob::mobCollisionBounds(*game, "char").toArray(), (std::array<double, 4>{-0.4, -1.9, 0.8, 1.9}));
  EXPECT_EQ(Entity_Mob::mobCollisionBounds(*game, "odd1").toArray(), (std::array<double, 4>{0, 0, 0, 0}));
  // A tameable kind breeds only tamed by the breeder and at full health; a baby never.
  EXPECT_FALSE(Entity_Mob::mobCanBreed(*game, "pig1"));
  EXPECT_TRUE(Entity_Mob::mobCanBreed(*game, "wolf1", "char"));
  EXPECT_FALSE(Entity_Mob::mobCanBreed(*game, "wolf1", "someone"));
  world->mobs.get("wolf1").set("health", Dyn(19));
  EXPECT_FALSE(Entity_Mob::mobCanBreed(*game, "wolf1", "char"));
  EXPECT_FALSE(Entity_Mob::mobCanBreed(*game, "odd1"));
}

}  // namespace
