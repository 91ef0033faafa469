// The mob table each World builds: the entries' order, values where a slip is likely, what
// readers see of absent values, the loot rules' form, names that must exist in the sound and
// block tables, and the kind counters.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SoundTable.hpp"
#include "blockdata/BlockData.hpp"
#include "entities/DropRule.hpp"
#include "world/MobTable.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::DropRule;
using varnel::MobDefinition;
using varnel::MobKind;
using varnel::World;

// Pins a real World's mob table to literal expected values. GoogleTest builds a new fixture, and
// with it a new World, for each test, so the counter test can change its world without disturbing
// the others. Lookups go through def, which turns a key into an entry, and drop, which turns a key
// and an item name into a view of one rule; both record a missing name as a failure and still
// return something, so the test runs on. Literal lists here must be edited along with the table,
// while the loops over entries() also cover kinds added later.
class MobTable : public testing::Test {
 protected:
  std::shared_ptr<World> world = std::make_shared<World>();
  // The reference points into the fixture's world and is good for as long as that world lives. A
  // missing key yields the player's entry because ASSERT_NE cannot be used in a function that
  // returns a value; mismatches after such a failure are only its consequences.
  const MobDefinition& def(const char* key) {
    const MobDefinition* d = world->mobData.find(key);
    EXPECT_NE(d, nullptr) << key;
    return d ? *d : world->mobData[MobKind::PLAYER];
  }
  // The kind's drop rule of that item (the first), as a view.
  DropRule drop(const char* key, const char* type) {
    // type() is optional, so a rule without a type compares unequal and is passed over. A kind
    // with two rules for one item gives the earlier one.
    Dyn rules = def(key).drops;
    for (size_t i = 0; i < rules.size(); ++i)
      if (DropRule(rules.get(static_cast<int32_t>(i))).type() == type)
        return DropRule(rules.get(static_cast<int32_t>(i)));
    // ADD_FAILURE does not end the test, so a rule still has to be returned; it is a view over a
    // null Dyn.
    ADD_FAILURE() << key << " drops no " << type;
    return DropRule(Dyn());
  }
};

TEST_F(MobTable, EntriesInOrderWithThePlayersBoxLast) {
  // The whole list is compared, so a new kind must be added here at the same place it takes in the
  // table.
  const std::vector<std::string> expected{"zombie",       "skeleton", "pig",       "snowgolem",   "sheep",   "spider",
                                          "nethereye",    "bat",      "cow",       "chicken",     "creeper", "rabbit",
                                          "wolf",         "slime",    "magmacube", "ghast",       "squid",   "blaze",
                                          "zombiepigman", "enderman", "spawnskin", "enderdragon", "player"};
  std::vector<std::string> keys;
  for (const MobDefinition& d : world->mobData.entries()) {
    keys.emplace_back(d.key);
    // Comparing addresses shows that find returns the stored entry and not a copy. It also catches
    // a duplicate key: find would give one entry for both, and the other's address would differ.
    EXPECT_EQ(world->mobData.find(d.key), &d) << d.key;
  }
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(def("magmacube").name, "Magma Cube");
  EXPECT_EQ(def("zombiepigman").constructor, "entities.Entity_Mob_ZombiePigman");
  // Near misses: mooshroom is a variant of the cow and no kind of its own, the lookup is
  // case-sensitive, and "mob" names a counter in setMobNum but no entry.
  for (const char* other : {"mooshroom", "Zombie", "", "mob"}) EXPECT_EQ(world->mobData.find(other), nullptr) << other;

  // The player's entry holds its box, its size class and an empty transient record only.
  const MobDefinition& player = def("player");
  EXPECT_EQ(player.get_sizeCategory(), 2);
  EXPECT_EQ(player.collisionBounds.toArray(), (std::array<double, 4>{-0.4, -1.9, 0.8, 1.9}));
  EXPECT_TRUE(player.mobTmpData.isRecord());
  EXPECT_EQ(player.mobTmpData.size(), 0u);
  EXPECT_TRUE(player.name.empty() && player.constructor.empty());
  EXPECT_FALSE(player.health || player.hostile || player.despawnChance || player.idleSoundFrequency ||
               player.walkSpeed || player.animations || player.followItems);
  // Null, not an empty list: the test of two worlds skips the player by this same check.
  EXPECT_TRUE(player.drops.isNull());
  EXPECT_TRUE(player.sounds.hurt.empty() && player.sounds.idle.empty());
  EXPECT_EQ(player.hookSlots, 0);
}

TEST_F(MobTable, ValuesExactlyAsWritten) {
  // Fractions are the nearest double to the quotient.
  EXPECT_EQ(def("zombie").percentageChanceToStopMoving, 1.0 / 14);
  // EXPECT_EQ allows no tolerance, so a shortened literal in the table, such as 0.0143 for 1/70,
  // would fail.
  EXPECT_EQ(def("spider").percentageChanceToDoMovement, 1.0 / 70);
  EXPECT_EQ(def("rabbit").percentageChanceToJump, 1.0 / 1800);
  EXPECT_EQ(def("squid").collisionBounds.toArray(), (std::array<double, 4>{-1.0 / 3, -1.0 / 3, 2.0 / 3, 2.0 / 3}));
  // The potato's window ends just above 0.05, where the carrot's two windows add up.
  DropRule potato = drop("zombie", "potato");
  ASSERT_TRUE(potato.rareUpperBound());
  // nextafter gives the one double directly above 0.05. EXPECT_DOUBLE_EQ would not do, as it
  // accepts neighbours up to 4 steps apart and so could not tell this bound from 0.05 itself.
  EXPECT_EQ(*potato.rareUpperBound(), std::nextafter(0.05, 1.0));
  EXPECT_NE(*potato.rareUpperBound(), 0.05);
  // The carrot's window ends on exactly the double where the potato's begins, which leaves neither
  // a gap nor an overlap between them.
  EXPECT_EQ(*drop("zombie", "carrot").rareUpperBound(), *potato.rareLowerBound());

  // hostile is present (and false) on every kind that is not hostile; neutral and tameable only
  // where set.
  EXPECT_EQ(def("pig").hostile, false);
  EXPECT_EQ(def("zombie").hostile, true);
  EXPECT_FALSE(def("pig").neutral.has_value());
  // An empty optional equals neither true nor false, so this comparison proves that the value is
  // present as well as what it is.
  EXPECT_EQ(def("wolf").neutral, true);
  EXPECT_EQ(def("wolf").tameable, true);
  EXPECT_FALSE(def("spider").tameable.has_value());
  // The wolf follows nothing: its list is there and empty; a kind that does not breed has none.
  ASSERT_TRUE(def("wolf").followItems);
  EXPECT_TRUE(def("wolf").followItems->empty());
  EXPECT_TRUE(def("wolf").breedsOn("cfi"));
  // The lists are tested for presence, not content: an empty list like the wolf's would count as
  // present and fail here.
  EXPECT_FALSE(def("zombie").followItems || def("zombie").breedItems || def("zombie").canBreed);

  // The squid moves only by its own hook.
  const MobDefinition& squid = def("squid");
  EXPECT_EQ(squid.aiType, "custom");
  EXPECT_FALSE(squid.percentageChanceToDoMovement || squid.percentageChanceToStopMoving ||
               squid.percentageChanceToChangeDirection || squid.percentageChanceToJump || squid.walkSpeed ||
               squid.sprintMultiplier);
  // Never despawned, and the dragon never removed by the tick's checks.
  EXPECT_EQ(def("snowgolem").despawnChance, 0);
  EXPECT_EQ(def("enderdragon").despawnChance, 0);
  EXPECT_TRUE(def("enderdragon").alwaysActive);
  EXPECT_EQ(def("enderman").teleportOnDamageChance, 1.0 / 3);
  EXPECT_EQ(def("cow").variantName("cowctus"), "Cowctus");
  // The kind's own key is not one of its variants, so it has no variant name.
  EXPECT_FALSE(def("cow").variantName("cow"));
}

TEST_F(MobTable, AnimationsAndVariantOffsets) {
  const MobDefinition& cow = def("cow");
  for (const char* name : {"walk", "idle"}) {
    const varnel::MobAnimation* a = cow.animation(name);
    // ASSERT ends the test here, before the null pointer could be dereferenced below.
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->variantOffset("mooshroom"), 9) << name;
    EXPECT_EQ(a->variantOffset("cowctus"), 3) << name;
  }
  EXPECT_EQ(cow.animation("walk")->frames, (std::vector<int32_t>{2, 1, 3}));
  EXPECT_EQ(cow.animation("walk")->frameDelay, 8);
  EXPECT_FALSE(cow.animation("chargewalk")->variantOffset("mooshroom"));
  // Repeats belong to the list: the three 4s in a row must not be folded into one.
  EXPECT_EQ(def("pig").animation("walk")->frames, (std::vector<int32_t>{2, 3, 4, 4, 4}));
  // The record keeps the order of its names; a kind that animates itself has none.
  std::vector<std::string> chicken;
  for (const varnel::MobAnimation& a : *def("chicken").animations) chicken.emplace_back(a.name);
  EXPECT_EQ(chicken, (std::vector<std::string>{"falling", "walk", "idle"}));
  for (const MobDefinition& d : world->mobData.entries())
    if (d.animations) {
      // Having animations obliges a kind to have one called idle, as the result is dereferenced
      // directly. It must be the single frame 1.
      EXPECT_EQ(d.animation("idle")->frames, std::vector<int32_t>{1}) << d.key;
    }
  // The loop above passes over these kinds without a word, so their lack of animations is stated
  // here.
  for (const char* key :
       {"nethereye", "bat", "rabbit", "slime", "magmacube", "ghast", "squid", "blaze", "spawnskin", "enderdragon"})
    EXPECT_FALSE(def(key).animations) << key;
}

TEST_F(MobTable, EachKindsHookSlots) {
  using namespace varnel;
  // The full mask is compared, so an extra bit fails just as a missing one does.
  const std::vector<std::pair<const char*, uint16_t>> cases{
      {"zombie", 0},
      {"pig", HOOK_SPECIAL_RENDERING},
      {"nethereye", HOOK_SPECIAL_GRAVITY_FUNCTION},
      {"cow", HOOK_SPECIAL_ON_HIT | HOOK_SPECIAL_FUNCTION},
      {"wolf", HOOK_SPECIAL_INIT | HOOK_SPECIAL_FUNCTION},
      {"slime", HOOK_HEALTH_FUNCTION | HOOK_SPECIAL_DEATH},
      {"spawnskin", HOOK_SPECIAL_INIT},
      {"enderdragon", HOOK_SPECIAL_DEATH_ANIMATION | HOOK_SPECIAL_DEATH | HOOK_SPECIAL_FUNCTION},
  };
  for (const auto& [key, hooks] : cases) EXPECT_EQ(def(key).hookSlots, hooks) << key;
  int withFunction = 0;
  // The bit loop stops at HOOK_HEALTH_FUNCTION, so a hook given a higher bit is not visited until
  // that bound is raised.
  for (const MobDefinition& d : world->mobData.entries()) {
    withFunction += (d.hookSlots & HOOK_SPECIAL_FUNCTION) != 0;
    // A slot is filled only for a hook the kind has.
    for (uint16_t bit = 1; bit <= HOOK_HEALTH_FUNCTION; bit <<= 1)
      if (d.hasHook(static_cast<MobHook>(bit))) {
        // This checks one direction: a filled hook must have its bit in hookSlots. A bit whose
        // hook is not filled passes.
        EXPECT_TRUE(d.hookSlots & bit) << d.key << " " << bit;
      }
  }
  // The cases above name three kinds with this hook (cow, wolf and enderdragon); the total guards
  // the other eight.
  EXPECT_EQ(withFunction, 11);

  // Only an explicit false from specialOnHit cancels a hit; an empty slot never does.
  MobDefinition d;
  EXPECT_TRUE(d.hitGoesOn("mob1", 2, "attack", "char"));
  for (std::optional<bool> answer : {std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false)}) {
    d.specialOnHit = [answer](const std::string&, double, std::string_view, std::string_view) { return answer; };
    // Comparing an optional with false gives three outcomes: empty != false is true, true != false
    // is true, and false != false is false. So only the last answer stops the hit.
    EXPECT_EQ(d.hitGoesOn("mob1", 2, "attack", "char"), answer != false);
  }
}

TEST_F(MobTable, WhatReadersSeeOfAbsentValues) {
  struct Case {
    const char* key;
    int32_t idleSoundFrequency, minimumRenderDistance;
    double fallSpeed, floatMaxSpeed, floatJump, teleportOnDamageChance, attackDamage;
    bool burnsOnFire, takesFallDamage, cactusDamage;
  };
  // In each column at least two rows differ, so a reader that returned one fixed value would fail.
  const Case cases[] = {
      {"zombie", 400, 5, 2, 3, 2, 0, 2, true, true, true},
      {"skeleton", 400, 5, 2, 3, 2, 0, 2, true, true, true},  // no attackDamage of its own
      {"chicken", 600, 5, 0.5, 3, 2, 0, 3, false, true, true},
      {"bat", 1200, 5, 2, 3, 1.4, 0, 2, true, false, true},  // burnsOnFire set true
      {"ghast", 2000, 5, 2, 2, 0, 0, 3, false, false, true},
      {"blaze", 3000, 5, 2, 3, 2, 0, 3, false, false, true},
      {"enderman", 800, 5, 2, 3, 2, 1.0 / 3, 4, true, true, true},
      {"enderdragon", 600, 30, 2, 3, 2, 0, 5, true, true, false},
  };
  for (const Case& c : cases) {
    const MobDefinition& d = def(c.key);
    EXPECT_EQ(d.get_idleSoundFrequency(), c.idleSoundFrequency) << c.key;
    EXPECT_EQ(d.get_minimumRenderDistance(), c.minimumRenderDistance) << c.key;
    EXPECT_EQ(d.get_fallSpeed(), c.fallSpeed) << c.key;
    EXPECT_EQ(d.get_floatMaxSpeed(), c.floatMaxSpeed) << c.key;
    EXPECT_EQ(d.get_floatJump(), c.floatJump) << c.key;
    EXPECT_EQ(d.get_teleportOnDamageChance(), c.teleportOnDamageChance) << c.key;
    EXPECT_EQ(d.get_attackDamage(), c.attackDamage) << c.key;
    EXPECT_EQ(d.get_burnsOnFire(), c.burnsOnFire) << c.key;
    EXPECT_EQ(d.get_takesFallDamage(), c.takesFallDamage) << c.key;
    EXPECT_EQ(d.get_cactusDamage(), c.cactusDamage) << c.key;
    // The same for all the rows, so it has no column in Case.
    EXPECT_EQ(d.get_percentageChanceToUpdatePursuit(), 0.2) << c.key;
  }
  // Both kinds read as true through get_burnsOnFire above. The raw field tells them apart: the bat
  // states the value, while the zombie leaves it to the reader's default.
  EXPECT_TRUE(def("bat").burnsOnFire.has_value());
  EXPECT_FALSE(def("zombie").burnsOnFire.has_value());
}

TEST_F(MobTable, DropRulesKeepTheirForm) {
  DropRule rf = drop("zombie", "rf");
  EXPECT_EQ(rf.quantity(), 1);
  EXPECT_EQ(rf.randomBonus(), 1);
  EXPECT_EQ(rf.lootBonus(), 3);
  EXPECT_FALSE(rf.isRare());
  // Counts of 0 are present with 0.
  DropRule bone = drop("skeleton", "bone");
  EXPECT_TRUE(bone.value().has(DropRule::QUANTITY));
  EXPECT_EQ(bone.quantity(), 0);
  // A roll named only where the table names one; windows as written.
  DropRule ii = drop("zombie", "ii");
  EXPECT_FALSE(ii.value().get(DropRule::RARE).has(DropRule::RANDOM_NUM));
  EXPECT_EQ(ii.rareLowerBound(), 0);
  // The comparison with 0 above would hold for an integer or a floating 0; this pins the stored
  // kind of number.
  EXPECT_TRUE(ii.value().get(DropRule::RARE).get(DropRule::LOWER_BOUND).isInt());
  EXPECT_EQ(ii.rareLootingBonusChances(), 0.45);
  DropRule nw = drop("zombiepigman", "nw");
  EXPECT_EQ(nw.rareRandomNum(), 1);
  EXPECT_EQ(nw.isDimension(), 2);
  EXPECT_TRUE(drop("zombiepigman", "gi").value().get(DropRule::RARE).has(DropRule::RANDOM_NUM));
  // Conditions.
  EXPECT_EQ(drop("pig", "cpork").onFire(), true);
  EXPECT_EQ(drop("pig", "pork").onFire(), false);
  EXPECT_FALSE(drop("cow", "leather").onFire());
  EXPECT_EQ(drop("cow", "ms2").isVariant(), "mooshroom");
  DropRule cloth = drop("sheep", "cloth");
  EXPECT_TRUE(cloth.setColor());
  // A property condition is stored as a pair of operator and value: this one reads as sheared ==
  // false, and the magma cube's below as size != 1. deepEquals compares contents, since the
  // expected array is a new object.
  EXPECT_TRUE(cloth.properties().get("sheared").deepEquals(Dyn::array({Dyn("=="), Dyn(false)})));
  EXPECT_TRUE(drop("magmacube", "magmac").properties().get("size").deepEquals(Dyn::array({Dyn("!="), Dyn(1)})));
  // No rule drops only from babies.
  for (const MobDefinition& d : world->mobData.entries())
    for (size_t i = 0; i < d.drops.size(); ++i)
      EXPECT_FALSE(DropRule(d.drops.get(static_cast<int32_t>(i))).isBaby()) << d.key;
  // An empty list, unlike the player's drops, which are null.
  EXPECT_EQ(def("bat").drops.size(), 0u);
  EXPECT_EQ(def("cow").drops.size(), 6u);
}

TEST_F(MobTable, NamesExistInTheSoundAndBlockTables) {
  // BlockData is static and so shared by the tests of one process; it is reset before filling and
  // again at the end.
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  for (const MobDefinition& d : world->mobData.entries()) {
    for (const auto* list : {&d.sounds.hurt, &d.sounds.idle, &d.sounds.death, &d.sounds.aggroIdle})
      for (std::string_view sound : *list) EXPECT_NE(varnel::SoundTable::find(sound), nullptr) << d.key << " " << sound;
    for (size_t i = 0; i < d.drops.size(); ++i) {
      std::string type = DropRule(d.drops.get(static_cast<int32_t>(i))).type().value_or("");
      EXPECT_TRUE(varnel::BlockData::has(type)) << d.key << " drops " << type;
    }
    // Either list may be absent, so the pointer is followed once to test the optional and twice to
    // walk its items.
    for (const auto* items : {&d.followItems, &d.breedItems})
      if (*items) {
        for (std::string_view item : **items) EXPECT_TRUE(varnel::BlockData::has(item)) << d.key << " " << item;
      }
    // These names refer back to entries of this same table, so renaming a kind means changing them
    // too.
    for (std::string_view kind : d.randomlyHostileTowards) EXPECT_NE(world->mobData.find(kind), nullptr) << kind;
  }
  // The checks above are all EXPECT, which do not leave the test, so this reset runs even after a
  // mismatch.
  varnel::BlockData::reset();
}

TEST_F(MobTable, TwoWorldsShareNothingAndAClosedWorldFreesItsTable) {
  // A weak_ptr watches the world without keeping it alive.
  std::weak_ptr<World> closed;
  {
    auto other = std::make_shared<World>();
    closed = other;
    for (MobKind kind : {MobKind::ZOMBIE, MobKind::COW, MobKind::PLAYER}) {
      const MobDefinition& a = world->mobData[kind];
      const MobDefinition& b = other->mobData[kind];
      // same asks about identity: equal contents are expected in both worlds, but one shared
      // record would let a write in one world show in the other.
      EXPECT_FALSE(a.mobTmpData.same(b.mobTmpData));
      if (a.drops.isNull()) continue;
      EXPECT_FALSE(a.drops.same(b.drops));
      // The first rule is compared as well, because a list copied only at its top level would
      // still share its rules.
      EXPECT_FALSE(a.drops.get(0).same(b.drops.get(0)));
    }
  }
  // The block's end dropped the last outside owner. This fails if something inside the world, such
  // as its table, holds a shared_ptr back to it.
  EXPECT_TRUE(closed.expired());
}

TEST_F(MobTable, SetMobNum) {
  World& w = *world;
  // With true as the third argument the amount replaces the count; without it the amount is added,
  // so the pig below goes from 3 to 3 + 4 = 7.
  EXPECT_EQ(w.setMobNum("mob", 5, true), 5);
  EXPECT_EQ(w.mobNum, 5);
  EXPECT_EQ(w.setMobNum("mob"), 5) << "no amount adds 0";
  EXPECT_EQ(w.setMobNum("zombie", -1), -1) << "no floor at 0";
  EXPECT_EQ(w.zombieNum, -1);
  EXPECT_EQ(w.setMobNum("enderdragon", 2), 2);
  EXPECT_EQ(w.enderdragonNum, 2);
  EXPECT_EQ(w.setMobNum("pig", 3, true), 3);
  EXPECT_EQ(w.setMobNum("pig", 4), 7);
  // Typed names and the player's entry have no counter: nothing changes.
  for (const char* key : {"player", "mooshroom", "netherwalker", "Zombie", ""}) {
    // Unknown keys return 0 both when adding and when setting, so a result of 0 does not show that
    // a counter exists.
    EXPECT_EQ(w.setMobNum(key, 1), 0) << key;
    EXPECT_EQ(w.setMobNum(key, 9, true), 0) << key;
  }
  // The refused keys must not have reached a related counter: mooshroom leaves the cow's at 0, and
  // "Zombie" leaves the zombie's at the -1 set earlier.
  EXPECT_EQ(w.cowNum, 0);
  EXPECT_EQ(w.nethereyeNum, 0);
  EXPECT_EQ(w.zombieNum, -1);
  // A counter at the end of the int range stays there.
  w.batNum = std::numeric_limits<int32_t>::max();
  // A plain int32_t addition would overflow here, which is undefined behaviour for signed
  // integers; the count is held at the limit instead, and likewise at the lower end below.
  EXPECT_EQ(w.setMobNum("bat", 1), std::numeric_limits<int32_t>::max());
  w.batNum = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(w.setMobNum("bat", -1), std::numeric_limits<int32_t>::min());
}

}  // namespace
