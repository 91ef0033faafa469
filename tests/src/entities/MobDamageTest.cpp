// A mob's damage (armour, protection, anger, the pack, the flash and hop), its death with its
// loot on the real mob table, and the hand-over from health 0 to the record's removal.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "player/MeleeRules.hpp"
#include "src/app/GameFixture.hpp"
#include "world/DropRecord.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Mob;
using varnel::MobRecord;

// The fixture takes over the random source, so a test decides each draw, and it wraps the spawn,
// record and drop lookups the tests share. Tests act on real world state: they write a mob's
// record, call hurtMob or killMob, then read the record, the drops or the orbs back.
class MobDamage : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    varnel::Game::set_fps(50);
    // The lambda reads draws and fallback at the moment of each call, so a script() made later in
    // a test takes effect at once. Numbers are handed out strictly in order of asking; one more
    // draw earlier in the game code shifts every scripted number after it.
    quorant::Random::setSource([this] {
      if (draws.empty()) return fallback;
      double r = draws.front();
      draws.pop_front();
      return r;
    });
  }
  // The numbers the next draws give, then `fallback` for every later one.
  void script(std::initializer_list<double> values, double then = 0.99) {
    // assign replaces whatever the last script left unused, so old numbers can't leak into the
    // next step.
    draws.assign(values.begin(), values.end());
    fallback = then;
  }
  // A mob of the kind at (x, y) with its record as a spawn makes it, and its view.
  std::string mob(const char* kind, double x = 10.5, double y = -10) {
    std::string id = Entity_Mob::spawnMob(*game, kind, x, y);
    game->entityLogicMob(id);
    return id;
  }
  // Builds a new wrapper on each call around the same stored record. What one rec(id).set writes
  // is therefore seen by the game code and by the next rec(id).
  MobRecord rec(const std::string& id) { return MobRecord(world->mobs.get(id)); }
  static Dyn item(const char* type, int32_t damage = 0, Dyn extras = Dyn::record()) {
    return Dyn::array({Dyn(type), Dyn(1), Dyn(damage), extras});
  }
  // Replaces the whole armour list with four entries, the other three being empty items, so only
  // the piece under test can soften a blow.
  void wear(const std::string& id, int32_t slot, Dyn piece) {
    Dyn armor = Dyn::array();
    for (int32_t i = 0; i < 4; ++i) armor.push(i == slot ? piece : varnel::ItemView::emptyItem());
    rec(id).set(MobRecord::ARMOR, armor);
  }
  // The dropped items by type, their counts summed.
  std::map<std::string, int32_t> dropped() const {
    std::map<std::string, int32_t> out;
    for (const std::string& key : world->drops.keys()) {
      Dyn d = world->drops.get(key);
      out[d.get(varnel::DropRecord::TY).toString()] += d.get(varnel::DropRecord::QUANTITY).asInt();
    }
    return out;
  }
  // Counts orbs, not the experience in them; tests compare it with zero.
  size_t orbs() const { return world->xpOrbs.size(); }

  std::deque<double> draws;
  double fallback = 0.99;
};

TEST_F(MobDamage, ArmourSoftensTheArmouredSourcesByItsMaterial) {
  struct Case {
    const char* source;
    double r;
    double lost;
  };
  // An iron shirt: 10 x (0.13 + r x 0.05) off, rounded: 1.3 + up to 0.5.
  const Case cases[] = {
      {"attack", 0.39, 9},        // 1.495 -> 1
      {"attack", 0.4, 8},         // 1.5 -> 2
      {"projectile", 0.99, 10},   // not softened
      {"arrow", 0.99, 8},         // softened like a blow
      {"potion", 0.0, 10},
  };
  for (const Case& c : cases) {
    std::string z = mob("zombie");
    wear(z, MobRecord::SHIRT, item("IronShirt", 3));
    // Scripted after the spawn, so that any draw made while spawning can't use up the number meant
    // for the armour.
    script({c.r});
    Entity_Mob::hurtMob(*game, z, 10, c.source, Dyn("someone"));
    EXPECT_EQ(rec(z).health(), 20 - c.lost) << c.source << " " << c.r;
  }
  // Projectile protection counts for arrows only: 10 x (0.13 + 0.99 x (0.05 + 0.07)) = 2.49 -> 2.
  std::string z = mob("zombie");
  wear(z, MobRecord::SHIRT, item("IronShirt", 0, Dyn::record({{"protectionProjectile3", "enchant"}})));
  script({0.99});
  Entity_Mob::hurtMob(*game, z, 10, "arrow");
  EXPECT_EQ(rec(z).health(), 12);
  // A piece worn past its life protects nothing.
  z = mob("zombie");
  wear(z, MobRecord::SHIRT, item("IronShirt", 100000));
  // The whole blow of 10 goes through: 20 - 10 = 10, as if the shirt were not worn.
  Entity_Mob::hurtMob(*game, z, 10, "attack");
  EXPECT_EQ(rec(z).health(), 10);
  // An anvil reckons with the cap alone: 20 x 0.3 through diamond.
  z = mob("zombie");
  Dyn armor = Dyn::array({item("DiamondCap"), item("DiamondShirt"), item("DiamondPants"), item("DiamondShoes")});
  rec(z).set(MobRecord::ARMOR, armor);
  // Raised above the zombie's 20 so that the blow of 20 leaves a readable rest. The 0.3 is the
  // share that gets through, not the share taken off: 20 x 0.3 = 6 is lost, and 30 - 6 = 24.
  rec(z).set(MobRecord::HEALTH, Dyn(30));
  Entity_Mob::hurtMob(*game, z, 20, "anvil");
  EXPECT_EQ(rec(z).health(), 24);
}

// One zombie goes through all the steps, so each expected health builds on the one before: 20, 20,
// 17, 17, 20, the int minimum, then 0. Moving a step changes the numbers after it.
TEST_F(MobDamage, FireResistanceDamageZeroNaNHealthAndNaNDamage) {
  std::string z = mob("zombie");
  rec(z).set(MobRecord::EFFECTS, Dyn::record({{"fireresistance", Dyn::record()}}));
  // An empty record to begin with, so that a missing hurtAnimation below means this blow set none.
  world->mobTmpData.set(z, Dyn::record());
  Entity_Mob::hurtMob(*game, z, 5, "lava", Dyn("char"));
  EXPECT_EQ(rec(z).health(), 20);
  EXPECT_TRUE(rec(z).raw(MobRecord::TARGET).isNull() || rec(z).textOrEmpty(MobRecord::TARGET) != "char");
  EXPECT_TRUE(world->mobTmpData.get(z).get("hurtAnimation").isNull()) << "no flash";

  // A blow of 0 still angers, flashes and (with the draw under 1/3) hops.
  script({0.1, 0.1});
  Entity_Mob::hurtMob(*game, z, 0, "attack", Dyn("char"));
  EXPECT_EQ(rec(z).health(), 20);
  EXPECT_EQ(rec(z).textOrEmpty(MobRecord::TARGET), "char");
  EXPECT_EQ(rec(z).textOrEmpty(MobRecord::LAST_DAMAGE_ID), "char");
  // The flash is a countdown of 10; the run test at the end shows the tint gone on the tenth run.
  EXPECT_EQ(world->mobTmpData.get(z).get("hurtAnimation").asInt(), 10);
  EXPECT_TRUE(rec(z).get(MobRecord::KEYS).get(MobRecord::KEY_UP).truthy());

  // A health that is no number becomes the kind's full health before the blow.
  rec(z).set(MobRecord::HEALTH, Dyn(std::numeric_limits<double>::quiet_NaN()));
  Entity_Mob::hurtMob(*game, z, 3, "potion");
  EXPECT_EQ(rec(z).health(), 17);
  // A blow that is no number hurts nothing; one beyond every int takes the health to the floor
  // of the int range, not past it; a negative one heals.
  Entity_Mob::hurtMob(*game, z, std::numeric_limits<double>::quiet_NaN(), "potion");
  EXPECT_EQ(rec(z).health(), 17);
  Entity_Mob::hurtMob(*game, z, -3, "potion");
  EXPECT_EQ(rec(z).health(), 20);
  // Converting a double outside the int range to an int is undefined in C++, so the result has to
  // be limited while it is still a double.
  Entity_Mob::hurtMob(*game, z, 1e300, "potion");
  EXPECT_EQ(rec(z).health(), std::numeric_limits<int32_t>::min());
  // A dying mob takes no more blows.
  rec(z).set(MobRecord::DEAD, Dyn(3));
  rec(z).set(MobRecord::HEALTH, Dyn(0));
  Entity_Mob::hurtMob(*game, z, -50, "potion");
  EXPECT_EQ(rec(z).health(), 0);
}

TEST_F(MobDamage, APackAnswersTheCallWithinItsRange) {
  game->movement.visibility = 1;
  std::string hit = mob("wolf", 10.5, -10);
  // On a straight line this wolf is over 16 cells off and still answers, so the range is no circle
  // of 15. The next one shows that exactly 15 along one axis is already outside.
  std::string near = mob("wolf", 24.5, -18.5);  // 14 and 8 cells off
  std::string far = mob("wolf", 25.5, -10);     // 15 off
  std::string own = mob("wolf", 12.5, -10);
  // A wolf tamed by the attacker stays out of it, though it stands only 2 cells from the one hit.
  rec(own).set(MobRecord::TAMED, Dyn(true));
  rec(own).set(MobRecord::TAMED_BY, Dyn("char"));
  // Nearer than any of the wolves, but of another kind, so the call passes it by.
  std::string pig = mob("pig", 11.5, -10);
  Entity_Mob::hurtMob(*game, hit, 2, "attack", Dyn("char"));
  for (const std::string& id : {hit, near}) {
    EXPECT_EQ(rec(id).textOrEmpty(MobRecord::TARGET), "char") << id;
    // Checked as a range, from 5000 up to but not including 7500, so the exact draw doesn't matter
    // here. The 50 is the number SetUp gives to set_fps.
    EXPECT_GE(rec(id).integerOr0(MobRecord::AGGRESSIVENESS), 50 * 100) << id;
    EXPECT_LT(rec(id).integerOr0(MobRecord::AGGRESSIVENESS), 50 * 150) << id;
  }
  for (const std::string& id : {far, own, pig}) EXPECT_NE(rec(id).textOrEmpty(MobRecord::TARGET), "char") << id;

  // Wearing the kind's head halves the player's reach: 14 cells is out of 7.5.
  rec(near).set(MobRecord::TARGET, Dyn(""));
  // A worn piece has three entries, not the four that item() builds; the kind of the head is in
  // the last. It has to match the kind of the mob hit.
  world->armors.set(MobRecord::CAP, Dyn::array({Dyn("mh"), Dyn(0), Dyn::record({{"type", "wolf"}})}));
  Entity_Mob::hurtMob(*game, hit, 2, "attack", Dyn("char"));
  EXPECT_EQ(rec(near).textOrEmpty(MobRecord::TARGET), "");
}

TEST_F(MobDamage, AChargedCreepersBlastLeavesTheHeadOfThreeKinds) {
  std::string creeper = mob("creeper", 5.5);
  rec(creeper).set(MobRecord::CHARGED, Dyn(true));
  std::string skeleton = mob("skeleton");
  std::string pig = mob("pig");
  // The source alone isn't enough: the blast is tied to the charged creeper through its id, passed
  // as the attacker.
  Entity_Mob::hurtMob(*game, skeleton, 100, "explosion", Dyn(creeper));
  Entity_Mob::hurtMob(*game, pig, 100, "explosion", Dyn(creeper));
  // The head is added to the record's own drops while the mob is being hurt. Nothing lies in the
  // world until killMob turns that list into dropped items.
  Dyn drops = rec(skeleton).get(MobRecord::DROPS);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops.get(0).get("type").toString(), "mh");
  EXPECT_EQ(drops.get(0).get("extras").get("type").toString(), "skeleton");
  // A pig is not among the kinds that leave a head; no list and an empty list both count as none.
  EXPECT_TRUE(rec(pig).get(MobRecord::DROPS).isNull() || rec(pig).get(MobRecord::DROPS).size() == 0);
  // The kill drops it.
  Entity_Mob::killMob(*game, skeleton);
  EXPECT_EQ(dropped()["mh"], 1);
}

TEST_F(MobDamage, LootOfTheRealTable) {
  // With no rules set at all loot still drops; only an explicit "domobloot" of false stops it, as
  // the next test shows.
  world->gameRules = Dyn::record();
  // A zombie's rare drops share one number: 0.02 lies in the carrot's window alone.
  std::string z = mob("zombie");
  // The first draw is the number the rare drops share; 0.5 answers all later ones, such as the
  // count of "rf".
  script({0.02}, 0.5);
  Entity_Mob::killMob(*game, z);
  auto got = dropped();
  EXPECT_EQ(got["carrot"], 1);
  EXPECT_EQ(got.count("ii") + got.count("potato"), 0u);
  EXPECT_EQ(got["rf"], 2) << "1 + int(0.5 x 2)";
  // killMob doesn't remove the record. It sets DEAD to 1, from where the mob's runs count on.
  EXPECT_EQ(rec(z).integerOr0(MobRecord::DEAD), 1);

  // Looting III shrinks the window's number by 0.45: 0.05 x 0.55 is the carrot's again.
  world->drops = Dyn::map();
  // Looting is read from the player's selected slot, so the sword must be there before the kill.
  // It is taken out again below, or it would shift the cases that follow.
  world->setInventoryItem(world->selectedInventoryItem,
                          Dyn::array({Dyn("ds"), Dyn(1), Dyn(0), Dyn::record({{"looting3", "enchant"}})}));
  z = mob("zombie");
  script({0.05}, 0.5);
  Entity_Mob::killMob(*game, z);
  EXPECT_EQ(dropped()["carrot"], 1);
  world->setInventoryItem(world->selectedInventoryItem, varnel::Game::emptyItem());

  struct Case {
    const char* kind;
    std::function<void(const std::string&)> prepare;
    std::vector<const char*> present;
    std::vector<const char*> absent;
  };
  // Each prepare changes the state after the spawn and before the kill. The sheep cases cover
  // three states of SHEARED: wool drops for an explicit false, but neither for true nor for null.
  // Burning is kept in the world's burningEntities, not in the mob's record.
  const Case cases[] = {
      {"pig", [this](const std::string& id) { world->burningEntities.set(id, Dyn(true)); }, {"cpork"}, {"pork"}},
      {"pig", nullptr, {"pork"}, {"cpork"}},
      {"cow", nullptr, {"leather", "beef"}, {"ms1", "ct"}},
      {"cow", [this](const std::string& id) { rec(id).set(MobRecord::VARIANT, Dyn("mooshroom")); }, {"ms1", "ms2"},
       {"ct"}},
      {"cow", [this](const std::string& id) { rec(id).set(MobRecord::VARIANT, Dyn("cowctus")); }, {"ct"}, {"ms1"}},
      {"sheep", [this](const std::string& id) { rec(id).set(MobRecord::SHEARED, Dyn(true)); }, {"mutton"}, {"cloth"}},
      {"sheep", [this](const std::string& id) { rec(id).set(MobRecord::SHEARED, Dyn(false)); }, {"cloth"}, {}},
      {"sheep", [this](const std::string& id) { rec(id).set(MobRecord::SHEARED, Dyn()); }, {}, {"cloth"}},
      {"pig", [this](const std::string& id) { rec(id).set(MobRecord::BABY_TIMER, Dyn(100)); }, {}, {"pork"}},
  };
  for (const Case& c : cases) {
    world->drops = Dyn::map();
    std::string id = mob(c.kind);
    // A nullptr in the table makes an empty std::function, which tests false here; calling it
    // would throw.
    if (c.prepare) c.prepare(id);
    script({}, 0.75);
    Entity_Mob::killMob(*game, id);
    auto loot = dropped();
    for (const char* t : c.present) EXPECT_GT(loot[t], 0) << c.kind << " " << t;
    // Asked with count, because the [] used for the present types would insert a zero entry.
    for (const char* t : c.absent) EXPECT_EQ(loot.count(t), 0u) << c.kind << " " << t;
  }
  // The unsheared sheep's wool has its colour.
  world->drops = Dyn::map();
  std::string sheep = mob("sheep");
  rec(sheep).set(MobRecord::SHEARED, Dyn(false));
  rec(sheep).set(MobRecord::COLOR, Dyn("red"));
  Entity_Mob::killMob(*game, sheep);
  for (const std::string& key : world->drops.keys()) {
    Dyn d = world->drops.get(key);
    // Other loot of the sheep, such as mutton, has no colour to check and is passed over.
    if (d.get(varnel::DropRecord::TY).toString() == "cloth") {
      EXPECT_EQ(d.get(varnel::DropRecord::EXTRA).get("type").toString(), "red");
    }
  }

  // A pigman's nether wart drops in the Nether only.
  for (int32_t scene : {1, 2}) {
    world->drops = Dyn::map();
    world->sceneNum = scene;
    std::string pigman = mob("zombiepigman");
    // The wart needs the low second number, 0.01; the 0.5 before it goes to an earlier draw. Both
    // scenes get the same numbers, so only the scene can make the difference.
    script({0.5, 0.01}, 0.5);
    Entity_Mob::killMob(*game, pigman);
    EXPECT_EQ(dropped().count("nw"), scene == 2 ? 1u : 0u) << scene;
  }
  world->sceneNum = 1;
}

TEST_F(MobDamage, HeldItemsRuleOfLootAndWhoGetsTheExperience) {
  std::string z = mob("zombie");
  rec(z).set(MobRecord::HAND_ITEMS, Dyn::array({item("wd1"), varnel::ItemView::emptyItem()}));
  // Chances pair with the hand items by position: 1.0 drops the wood for certain, and 0.0 belongs
  // to the empty second hand.
  rec(z).set(MobRecord::HAND_DROP_CHANCES, Dyn::array({Dyn(1.0), Dyn(0.0)}));
  // killMob takes no killer as an argument; who gets the experience is decided by the id of the
  // last one to do damage.
  rec(z).set(MobRecord::LAST_DAMAGE_ID, Dyn(varnel::Entity_Mob_Player::PLAYER_ID));
  rec(z).set(MobRecord::HEALTH, Dyn(0));
  script({}, 0.5);
  Entity_Mob::killMob(*game, z);
  EXPECT_EQ(dropped()["wd"], 1) << "tree wood drops as wood";
  EXPECT_GT(orbs(), 0u);
  EXPECT_TRUE(world->achieve.get(15).truthy());

  // With "domobloot" off nothing drops, but the experience and the death go on.
  game->world->gameRules.set("domobloot", Dyn(false));
  world->drops = Dyn::map();
  // Emptied so that the orbs of the player's kill can't pass for the wolf's.
  world->xpOrbs = Dyn::map();
  std::string wolf = mob("wolf");
  z = mob("zombie");
  rec(z).set(MobRecord::LAST_DAMAGE_ID, Dyn(wolf));
  Entity_Mob::killMob(*game, z);
  EXPECT_TRUE(dropped().empty());
  EXPECT_GT(orbs(), 0u) << "any wolf's kill counts";
  EXPECT_EQ(rec(z).integerOr0(MobRecord::DEAD), 1);

  // Another kind's kill, or nobody's, gives none.
  world->xpOrbs = Dyn::map();
  std::string pig = mob("pig");
  z = mob("zombie");
  rec(z).set(MobRecord::LAST_DAMAGE_ID, Dyn(pig));
  Entity_Mob::killMob(*game, z);
  z = mob("zombie");
  // This zombie has no last attacker set. The check after it covers both kills, the pig's and
  // nobody's.
  Entity_Mob::killMob(*game, z);
  EXPECT_EQ(orbs(), 0u);
}

TEST_F(MobDamage, ARecordsOwnDropsThatAreNoListAreNone) {
  std::string z = mob("zombie");
  rec(z).set(MobRecord::DEFAULT_DROPS, Dyn(false));
  // The one well-formed entry stands last, so it drops only if the malformed ones before it are
  // passed over without ending the loop.
  rec(z).set(MobRecord::DROPS, Dyn::array({Dyn::record({{"type", Dyn(7)}, {"quantity", Dyn(1)}}), Dyn(3),
                                           Dyn::record({{"type", "dm"}, {"quantity", Dyn(1e300)}}),
                                           Dyn::record({{"type", "ds"}, {"quantity", Dyn(2)}})}));
  Entity_Mob::killMob(*game, z);
  auto got = dropped();
  EXPECT_EQ(got["ds"], 2);
  EXPECT_EQ(got.count("rf"), 0u) << "no default drops";
  std::string other = mob("zombie");
  // A text in place of the list must not stop the death: DEAD still becomes 1.
  rec(other).set(MobRecord::DROPS, Dyn("ii"));
  Entity_Mob::killMob(*game, other);
  EXPECT_EQ(rec(other).integerOr0(MobRecord::DEAD), 1);
}

TEST_F(MobDamage, TheRunHandsADeadMobOverAndRemovesItAfterTheAnimation) {
  std::string z = mob("zombie", 20.5, -10);
  game->camera = quorant::Point(world->worldX, world->worldY);
  Dyn view = world->entities.get(z);
  // m refers into the object that view holds, so view has to stay in scope as long as m is used.
  // The cast to a reference throws if the entity is of another type.
  auto& m = dynamic_cast<Entity_Mob&>(view.object());
  m.run();
  Entity_Mob::hurtMob(*game, z, 1, "potion");
  m.run();
  EXPECT_EQ(m.colorTransform, Entity_Mob::HURT_TINT);
  // The run above was the first of the flash's 10; these nine use up the rest.
  for (int i = 0; i < 9; ++i) m.run();
  EXPECT_EQ(m.colorTransform, Entity_Mob::NO_TINT);

  // Only the health is set and killMob is not called: the next run must notice the 0 and do the
  // kill itself.
  rec(z).set(MobRecord::HEALTH, Dyn(0));
  m.run();
  EXPECT_EQ(rec(z).integerOr0(MobRecord::DEAD), 1);
  // Taken right after the kill, to show later that the dying runs don't drop the loot again.
  const size_t drops = world->drops.size();
  EXPECT_GT(drops, 0u);
  // DEAD goes up by one a run: 1 + 57 = 58. Two more bring it to 60 with the record still there,
  // and the run after that removes it.
  for (int i = 0; i < 57; ++i) m.run();
  EXPECT_EQ(rec(z).integerOr0(MobRecord::DEAD), 58);
  EXPECT_EQ(world->drops.size(), drops) << "killed once";
  m.run();
  m.run();
  EXPECT_TRUE(world->mobs.has(z)) << "still dying at 60";
  m.run();
  EXPECT_FALSE(world->mobs.has(z));
}

TEST_F(MobDamage, ASavedStrengthBeyondEveryIntOrNoNumberHitsSanely) {
  struct Case {
    double level;
    bool dies;
  };
  for (Case c : {Case{1e300, true}, Case{std::numeric_limits<double>::quiet_NaN(), false}}) {
    // An empty hand leaves the base damage at 1, so the pig's 10 goes to 9 when a strength that is
    // no number adds nothing.
    world->setInventoryItem(world->selectedInventoryItem, varnel::Game::emptyItem());
    world->effects.set("strength", Dyn::record({{"level", Dyn(c.level)}, {"duration", Dyn(100)}}));
    std::string p = mob("pig");
    game->actions.meleeAttack(p);
    if (c.dies) {
      // A sum that wrapped round to a negative number would heal the pig, so a health of 0 or less
      // shows that the huge level stayed a huge blow.
      EXPECT_LE(rec(p).health(), 0) << c.level;
    } else {
      EXPECT_EQ(rec(p).health(), 9) << "the hand's 1";
    }
  }
}

TEST_F(MobDamage, MeleeDamageKeepsToTheIntRange) {
  struct Case {
    const char* held;
    int32_t bonus;
    bool falling;
    int32_t expected;
  };
  // Adding the hand's 1 to the largest int would overflow, which is undefined for signed numbers,
  // so the result stops at the maximum, with or without falling. At the other end a hugely
  // negative bonus still leaves a blow of 1, never 0 or a healing one.
  const Case cases[] = {
      {"air", std::numeric_limits<int32_t>::max(), true, std::numeric_limits<int32_t>::max()},
      {"air", std::numeric_limits<int32_t>::min(), false, 1},
      {"ds", std::numeric_limits<int32_t>::max(), false, std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(varnel::melee_rules::meleeDamage(c.held, c.bonus, c.falling), c.expected) << c.held << c.bonus;
}

}  // namespace
