// New mob records and spawning, with a scripted random source: the common fields and the kinds'
// own, the extras spawning draws, free spots on small hand-built fixtures, despawning and the
// kind counters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "items/ItemView.hpp"
#include "src/app/GameFixture.hpp"
#include "src/world/FakeWorld.hpp"
#include "support/TraceCapture.hpp"
#include "world/MobRecord.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Mob;
using varnel::MobRecord;
using varnel_test::fixRandom;
using varnel_test::scriptRandom;

class MobSpawning : public varnel_test::GameFixture {
 protected:
  MobRecord prepared(const char* type, int32_t health = 20) {
    return MobRecord(Entity_Mob::prepareMobData(*game, type, "m1", 3, -10, health));
  }
  MobRecord spawned(const char* typed) {
    return MobRecord(world->mobs.get(Entity_Mob::spawnMob(*game, typed, 3.5, -10)));
  }
  static std::string capOf(const MobRecord& mob) {
    return varnel::ItemView(mob.get(MobRecord::ARMOR).get(MobRecord::CAP)).type();
  }
  // The types of the worn pieces, "-" for an empty slot.
  static std::string armorOf(const MobRecord& mob) {
    std::string out;
    Dyn armor = mob.get(MobRecord::ARMOR);
    for (size_t i = 0; i < armor.size(); ++i) {
      Dyn piece = armor.get(static_cast<int32_t>(i));
      out += (out.empty() ? "" : " ") + (piece.isNull() ? std::string("-") : varnel::ItemView(piece).type());
    }
    return out;
  }
};

TEST_F(MobSpawning, APreparedRecordHasEveryCommonKeyInOrderAndNothingShared) {
  MobRecord zombie = prepared("zombie");
  const std::vector<std::string> expected{
      "type",        "id",           "scene",         "name",           "variant",          "babyTimer",
      "breedTimer",  "x",            "y",             "speedX",         "speedY",           "direction",
      "health",      "keys",         "target",        "focus",          "riddenBy",         "riding",
      "leash",       "inventory",    "handItems",     "armor",          "defaultDrops",     "handDropChances",
      "armorDropChances", "persists", "air",         "airTimer",       "startUnderwaterTimer", "animationType",
      "animationFrame", "attackCooldown", "hitCooldown", "lastDamageType", "lastDamageID", "ticksSinceLastDamageID",
      "falling",     "wasFalling",   "wasFallingSpeed", "effects"};
  EXPECT_EQ(zombie.value().keys(), expected);
  EXPECT_EQ(expected.size(), 40u);
  EXPECT_EQ(zombie.health(), 20);
  EXPECT_EQ(zombie.textOrEmpty(MobRecord::NAME), "");
  EXPECT_EQ(zombie.get(MobRecord::HAND_DROP_CHANCES).size(), 2u);
  EXPECT_EQ(zombie.get(MobRecord::ARMOR_DROP_CHANCES).size(), 4u);
  EXPECT_EQ(zombie.get(MobRecord::ARMOR_DROP_CHANCES).get(MobRecord::SHOES).asFloat(), 0.085);

  MobRecord other = prepared("zombie");
  for (auto field : {MobRecord::KEYS, MobRecord::EFFECTS, MobRecord::INVENTORY, MobRecord::HAND_ITEMS,
                     MobRecord::ARMOR, MobRecord::HAND_DROP_CHANCES, MobRecord::ARMOR_DROP_CHANCES})
    EXPECT_FALSE(zombie.get(field).same(other.get(field))) << field.key;
  // A key that names no kind still gets the whole common record.
  EXPECT_EQ(prepared("gryphon").value().keys(), expected);
}

TEST_F(MobSpawning, TheKindsOwnKeysAndTheirDraws) {
  struct Case {
    const char* type;
    double draw;
    const char* extra;  // the first extra key
    std::string expected;
  };
  const Case cases[] = {
      {"skeleton", 0, "", "bow 220"},
      {"skeleton", 0.999, "", "bow 319"},
      {"zombiepigman", 0, "aggressiveness", "GoldSword 10"},
      {"bat", 0, "hanging", ""},
      {"creeper", 0, "fuse", ""},
      {"enderman", 0, "teleportDistance", ""},
      {"pig", 0, "saddleItem", ""},
      {"rabbit", 0, "rabbitType", ""},
      {"sheep", 0, "color", ""},
      {"spawnskin", 0, "skin", ""},
      {"squid", 0, "actualRotation", ""},
      {"wolf", 0, "tameable", ""},
      {"enderdragon", 0, "nextSpotX", ""},
  };
  for (const Case& c : cases) {
    if (std::string(c.type) == "skeleton" || std::string(c.type) == "zombiepigman") scriptRandom({c.draw});
    MobRecord mob = prepared(c.type);
    std::vector<std::string> keys = mob.value().keys();
    ASSERT_GE(keys.size(), 40u) << c.type;
    if (*c.extra) {
      EXPECT_EQ(keys.at(40), c.extra) << c.type;
    }
    if (!c.expected.empty()) {
      varnel::ItemView held(mob.get(MobRecord::HAND_ITEMS).get(MobRecord::MAIN_HAND));
      EXPECT_EQ(held.type() + " " + std::to_string(held.damage()), c.expected) << c.type << " " << c.draw;
    }
  }
  // A slime's health follows its drawn size, whatever was asked.
  const double sizes[][3] = {{0, 1, 1}, {0.34, 2, 4}, {0.99, 3, 16}};
  for (const auto& s : sizes)
    for (const char* type : {"slime", "magmacube"}) {
      scriptRandom({s[0]});
      MobRecord mob = prepared(type, 99);
      EXPECT_EQ(mob.integerOr0(MobRecord::SIZE), s[1]) << type;
      EXPECT_EQ(mob.health(), s[2]) << type;
    }
}

TEST_F(MobSpawning, SpawningStoresCountsAndAppliesTheRowsSteps) {
  fixRandom(0.5);
  MobRecord cow = spawned("mooshroom");
  EXPECT_EQ(cow.type(), "cow");
  EXPECT_EQ(cow.textOrEmpty(MobRecord::VARIANT), "mooshroom");
  EXPECT_EQ(world->cowNum, 1);
  EXPECT_EQ(spawned("netherwalker").type(), "nethereye");
  EXPECT_EQ(world->nethereyeNum, 1);

  // Wool: the colour draw, then the moustache's.
  struct Wool {
    double r;
    const char* color;
  };
  for (const Wool& c : {Wool{0.0181, "pink"}, Wool{0.0183, "blue"}, Wool{0.5, "white"}, Wool{0.001, "gray"}}) {
    scriptRandom({c.r, 0.9});
    EXPECT_EQ(spawned("sheep").textOrEmpty(MobRecord::COLOR), c.color) << c.r;
  }
  scriptRandom({0.5, 0.001});
  MobRecord moustache = spawned("sheep");
  EXPECT_EQ(capOf(moustache), "MustacheCap");
  EXPECT_EQ(moustache.get(MobRecord::ARMOR_DROP_CHANCES).get(MobRecord::CAP).asFloat(), 0);

  scriptRandom({0.999});
  EXPECT_EQ(spawned("rabbit").integerOr0(MobRecord::RABBIT_TYPE), 6);
  // The pigman's sword is drawn twice: by its record, then by spawning.
  scriptRandom({0, 0.999});
  EXPECT_EQ(varnel::ItemView(spawned("zombiepigman").get(MobRecord::HAND_ITEMS).get(MobRecord::MAIN_HAND)).damage(),
            24);
  scriptRandom({0.001});
  EXPECT_EQ(capOf(spawned("chicken")), "ShadesCap");

  // An unknown kind changes nothing.
  const size_t records = world->mobs.size();
  const int32_t ids = world->mobNum;
  EXPECT_EQ(Entity_Mob::spawnMob(*game, "gryphon", 0, 0), "undefined");
  EXPECT_TRUE(varnel_test::traced("Mob gryphon not identified"));
  EXPECT_EQ(world->mobs.size(), records);
  EXPECT_EQ(world->mobNum, ids);
}

TEST_F(MobSpawning, ZombieArmourByDifficulty) {
  struct Case {
    const char* difficulty;
    std::vector<double> draws;
    std::string armor;
  };
  const Case cases[] = {
      // "easy": no difficulty draw; only the rare cap's.
      {"easy", {0.9}, ""},
      {"easy", {0.0005}, "AfroCap"},
      // The chance (0.04, "hard" 0.08), the material draws, then per piece its wear and the stop.
      {"normal", {0.0399, 0.4872, 0.5, 0.9, 0.5, 0.1, 0.9}, "GoldCap GoldShirt - -"},
      {"normal", {0.04, 0.9}, ""},
      {"hard", {0.0799, 0.4873, 0.4999, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0}, "IronCap IronShirt IronPants IronShoes"},
      {"hard", {0.01, 0.9, 0.9, 0.5003, 0.5, 0.05, 0.0}, "DiamondCap - - -"},
      {"hard", {0.01, 0.9, 0.9, 0.5004, 0.5, 0.05, 0.0}, "LeatherCap - - -"},
      // A zombie with a cap never gets the rare one, though its draw is made.
      {"normal", {0.01, 0.0, 0.5, 0.01, 0.0}, "GoldCap - - -"},
  };
  for (const Case& c : cases) {
    world->difficulty = c.difficulty;
    scriptRandom(c.draws);
    MobRecord zombie = spawned("zombie");
    std::string armor = armorOf(zombie);
    EXPECT_EQ(armor, c.armor) << c.difficulty << " " << c.draws.size();
    if (c.armor == "AfroCap") {
      EXPECT_EQ(zombie.get(MobRecord::ARMOR_DROP_CHANCES).get(MobRecord::CAP).asFloat(), 1);
    }
  }
  // The wear: (0.92 - r x 0.08) of the piece's life.
  world->difficulty = "normal";
  scriptRandom({0.01, 0.0, 0.5, 0.0, 0.9});
  Dyn cap = spawned("zombie").get(MobRecord::ARMOR).get(MobRecord::CAP);
  const double life = varnel::BlockData::get("GoldCap", varnel::BlockProp::LIFE).asFloat();
  EXPECT_EQ(varnel::ItemView(cap).damage(), static_cast<int32_t>(std::floor(0.88 * life)));
}

TEST_F(MobSpawning, IdsSkipTakenOnesAndRemovingLowersTheCounter) {
  for (const char* id : {"mob1", "mob2", "mob3"}) world->mobs.set(id, Dyn::record({{"type", Dyn("pig")}}));
  world->mobNum = 0;
  EXPECT_EQ(Entity_Mob::nextMobID(*game), "mob4");
  EXPECT_EQ(world->mobNum, 4);

  world->pigNum = 3;
  world->mobTmpData.set("mob2", Dyn::record());
  Entity_Mob::removeMob(*game, "mob2");
  EXPECT_FALSE(world->mobs.has("mob2"));
  EXPECT_FALSE(world->mobTmpData.has("mob2"));
  EXPECT_EQ(world->pigNum, 2);

  // A transient record made twice is fresh each time.
  Entity_Mob::setMobTmpData(*world, "mob1");
  world->mobTmpData.get("mob1").set("loot", Dyn(1));
  Entity_Mob::setMobTmpData(*world, "mob1");
  EXPECT_EQ(world->mobTmpData.get("mob1").keys(),
            (std::vector<std::string>{"loot", "distanceX", "wasFallingAndNotFalling", "inWater"}));
  EXPECT_EQ(world->mobTmpData.get("mob1").get("loot").asInt(), 0);
}

TEST_F(MobSpawning, DespawningFencesAndTheRecount) {
  auto mob = [&](const char* id, Dyn record) { world->mobs.set(id, record); };
  mob("wolf1", Dyn::record({{"type", Dyn("wolf")}, {"x", Dyn(3.5)}, {"y", Dyn(-10)}, {"tamed", Dyn(true)}}));
  mob("wolf2", Dyn::record({{"type", Dyn("wolf")}, {"x", Dyn(4.5)}, {"y", Dyn(-10)}}));
  mob("named", Dyn::record({{"type", Dyn("pig")}, {"x", Dyn(5.5)}, {"y", Dyn(-10)}, {"name", Dyn("Bob")}}));
  mob("beside", Dyn::record({{"type", Dyn("pig")}, {"x", Dyn(6.5)}, {"y", Dyn(-10)}}));
  mob("fenced", Dyn::record({{"type", Dyn("pig")}, {"x", Dyn(7.5)}, {"y", Dyn(-10)}}));
  mob("falling", Dyn::record({{"type", Dyn("pig")}, {"x", Dyn(8.5)}, {"y", Dyn(-12)}, {"falling", Dyn(true)}}));
  mob("odd", Dyn::record({{"type", Dyn("gryphon")}}));
  world->setFG(7, 10, "fnc");
  world->setFG(8, 10, "nfncg");
  world->setFG(5, 11, "ibar");
  EXPECT_FALSE(Entity_Mob::mobIsFencedIn(*game, "beside")) << "beside a fence";
  EXPECT_TRUE(Entity_Mob::mobIsFencedIn(*game, "fenced"));
  EXPECT_TRUE(Entity_Mob::mobIsFencedIn(*game, "falling")) << "two rows above a gate, falling";
  EXPECT_TRUE(Entity_Mob::mobIsFencedIn(*game, "named")) << "iron bars above";

  EXPECT_FALSE(Entity_Mob::canDespawn(*game, "wolf1")) << "tamed";
  EXPECT_TRUE(Entity_Mob::canDespawn(*game, "wolf2"));
  EXPECT_FALSE(Entity_Mob::canDespawn(*game, "named"));
  EXPECT_TRUE(Entity_Mob::canDespawn(*game, "beside"));
  EXPECT_FALSE(Entity_Mob::canDespawn(*game, "fenced"));
  EXPECT_FALSE(Entity_Mob::canDespawn(*game, "odd"));

  world->mobNum = 12;
  world->zombieNum = 5;
  Entity_Mob::resetMobCount(*game);
  EXPECT_EQ(world->zombieNum, 0);
  EXPECT_EQ(world->mobNum, 12) << "the id counter stays";
  Entity_Mob::recalculateMobCount(*game);
  EXPECT_EQ(world->wolfNum, 1);
  EXPECT_EQ(world->pigNum, 1);
}

class SpawnArea : public MobSpawning {
 protected:
  // Every try draws angle 0 and the inner distance 0: the candidate is column 5, row 11 (then 10 ...).
  Dyn search(const char* light, int32_t size, bool soil = false, std::optional<bool> openAbove = std::nullopt) {
    fixRandom(0);
    return Entity_Mob::findSpawnArea(*game, light, size, soil, 5, -10, 0, 0, openAbove);
  }
  static Dyn at(int32_t column, int32_t row) { return Dyn::array({Dyn(column), Dyn(row)}); }
};

TEST_F(SpawnArea, LandSpotsByGroundAndRoom) {
  // Stone up to row 9: the spot is (5, 10) on the stone.
  EXPECT_TRUE(search("none", 1).deepEquals(at(5, 10)));
  EXPECT_TRUE(search("none", 1, true).isNull()) << "stone is no soil";
  for (const char* soil : {"dt", "cdt", "myc"}) {
    world->setFG(5, 9, soil);
    EXPECT_TRUE(search("none", 1, true).deepEquals(at(5, 10))) << soil;
  }
  // Leaves under every row the search tries.
  for (int32_t y = 5; y <= 9; ++y) world->setFG(5, y, "lv");
  EXPECT_TRUE(search("none", 1).isNull()) << "leaves below";
  for (int32_t y = 5; y <= 9; ++y) world->setFG(5, y, "r");

  // Rooms: 2 one free cell above, 3 a free side, 4 two above, 5 a 2 x 3 block on the right.
  EXPECT_TRUE(search("none", 2).deepEquals(at(5, 10)));
  EXPECT_TRUE(search("none", 3).deepEquals(at(5, 10)));
  EXPECT_TRUE(search("none", 4).deepEquals(at(5, 10)));
  EXPECT_TRUE(search("none", 5).deepEquals(at(5, 10)));
  EXPECT_TRUE(search("none", 7).isNull());
  world->setFG(5, 12, "r");
  EXPECT_TRUE(search("none", 2).deepEquals(at(5, 10)));
  EXPECT_TRUE(search("none", 4).isNull());
  world->setFG(7, 11, "r");
  EXPECT_TRUE(search("none", 5).isNull());
  world->setFG(4, 10, "r");
  world->setFG(6, 10, "r");
  EXPECT_TRUE(search("none", 3).isNull());
  world->setFG(5, 11, "r");
  EXPECT_TRUE(search("none", 2).isNull());
}

TEST_F(SpawnArea, WaterLightAndOpenSky) {
  // A pool of 9 x 9 cells around (5, 10): deep and wide enough.
  for (int32_t x = 1; x <= 9; ++x)
    for (int32_t y = 6; y <= 14; ++y) world->setFG(x, y, "wr");
  world->setFG(5, 11, "sw");
  EXPECT_TRUE(search("none", 6).deepEquals(at(5, 11)));
  EXPECT_TRUE(search("none", 1).isNull()) << "no land in water";
  // Three rows of water are not deep enough.
  for (int32_t x = 1; x <= 9; ++x)
    for (int32_t y = 6; y <= 14; ++y)
      if (y < 10 || y > 12) world->setFG(x, y, y < 10 ? "r" : "air");
  EXPECT_TRUE(search("none", 6).isNull());
  for (int32_t x = 1; x <= 9; ++x)
    for (int32_t y = 10; y <= 12; ++y) world->setFG(x, y, "air");

  // Light: the overworld's low rows are dark; the Nether's are not.
  EXPECT_TRUE(search("dark", 1).deepEquals(at(5, 10)));
  EXPECT_TRUE(search("light", 1).isNull());
  world->sceneNum = 2;
  EXPECT_TRUE(search("dark", 1).isNull());
  EXPECT_TRUE(search("light", 1).deepEquals(at(5, 10)));
  EXPECT_TRUE(search("both", 1).deepEquals(at(5, 10)));

  // The sky above: open, then roofed four cells up.
  EXPECT_TRUE(search("none", 1, false, true).deepEquals(at(5, 10)));
  EXPECT_TRUE(search("none", 1, false, false).isNull());
  for (int32_t y = 15; y <= 30; ++y) world->setFG(5, y, "r");
  EXPECT_TRUE(search("none", 1, false, false).deepEquals(at(5, 10)));
  EXPECT_TRUE(search("none", 1, false, true).isNull());
}

TEST_F(SpawnArea, EachTryDrawsItsAngleThenItsDistance) {
  // Angle a quarter turn (sin 1, cos 0), distance 10 of the ring 5 to 15: column 15, row 11 (10).
  scriptRandom({0.25, 0.5});
  EXPECT_TRUE(Entity_Mob::findSpawnArea(*game, "none", 1, false, 5, -10, 5, 15).deepEquals(at(15, 10)));
  // Nothing is found around a point that is not finite, and no try is drawn.
  scriptRandom({});
  for (double bad : {std::nan(""), 1.0 / 0.0, -1.0 / 0.0})
    EXPECT_TRUE(Entity_Mob::findSpawnArea(*game, "none", 1, false, bad, -10, 5, 15).isNull());
  // A ring far outside the grid finds nothing either.
  fixRandom(0);
  EXPECT_TRUE(Entity_Mob::findSpawnArea(*game, "none", 1, false, 5e12, -10, 0, 0).isNull());
}

}  // namespace
