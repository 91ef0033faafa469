// How a charged use ends: the bow's arrow, thrown spears, shurikens, eggs, pearls, dirt balls and
// splash potions; and the drinks that are no food: potions and milk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/Entity_Egg.hpp"
#include "entities/Entity_Egg_Fire.hpp"
#include "entities/Entity_Enderpearl.hpp"
#include "quorant/Helpers.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "src/app/GameFixture.hpp"
#include "src/scavenger/ScavengerTap.hpp"
#include "world/DropRecord.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;
using varnel_test::item;

// Puts an item in the selected slot 0, sets how much of its charge is left, ends the use, and
// reads what appears in the world's maps. Throws go through letGo, which starts the use and
// releases the button; the drinking and milk tests call useItem themselves. Arrows, spears,
// shurikens and splash potions come out as records, eggs and pearls as entity objects, and a dirt
// ball only as a message. Tests that shoot the same kind again empty its map or remove the entity
// first, so an earlier shot can't be taken for the new one.
class Shots : public varnel_test::GameFixture {
 protected:
  // The position and the level aim set here are the base of the numbers in the tests: a shot
  // starts from x 10 and 1.5 above the feet at y -50, so at -51.5. The base set-up has to run
  // first, because the lines after it change its `world` and `game`.
  void SetUp() override {
    GameFixture::SetUp();
    Game::set_fps(50);
    world->worldX = 10;
    world->worldY = -50;
    world->gamemode = 0;
    game->rotAngle = 0;
    world->selectedInventoryItem = 0;
    for (const char* name : {"bowsfx", "throwsfx", "shurikenthrow", "drink1", "drink2"}) loadSound(name);
  }
  void holdItem(Dyn it) { world->setInventoryItem(0, std::move(it)); }
  // Starts the use of the held item and lets go after the charge left `remaining` frames.
  void letGo(int32_t remaining) {
    // The item must be in the slot before this call, since its type decides the time to use. That
    // time is then overwritten with `remaining`, so a smaller value means a longer charge, and 0 a
    // full one.
    std::string type = world->get_selectedInventoryItemType();
    game->startUseItem(varnel::BlockData::get(type, varnel::BlockProp::TIMER_TO_USE).asInt());
    game->itemUse.itemUseAnimationTimer = remaining;
    game->mouse.rMouseD = 0;
    game->resetUseItem();
  }
  bool played(const char* name) const { return game->soundCarousel.count(name) > 0; }
  // The only record of a map, checking its id's prefix.
  static Dyn only(const Dyn& records, const std::string& prefix) {
    EXPECT_EQ(records.size(), 1u) << prefix;
    // The expectation above does not stop the test, so this returns a null value rather than
    // taking the first key of an empty map.
    if (records.size() != 1) return Dyn();
    std::string id = records.keys()[0];
    // Only the start of the id is compared; rfind from position 0 can match nowhere else.
    EXPECT_EQ(id.rfind(prefix, 0), 0u) << id;
    return records.get(id);
  }
};

TEST_F(Shots, TheArrowOfABow) {
  holdItem(item("bow"));
  world->setInventoryItem(7, item("arrow", 5));
  letGo(80);
  Dyn arrow = only(world->arrows, "arrow");
  // The arrow starts a tenth of its speed ahead of the player: 10 + 0.1 * 3 = 10.3 here, and 10 +
  // 0.1 * 11.5 = 11.15 at full charge below.
  EXPECT_DOUBLE_EQ(arrow.get("x").asFloat(), 10.3) << "let go at once: power 3";
  EXPECT_DOUBLE_EQ(arrow.get("y").asFloat(), -51.5);
  EXPECT_DOUBLE_EQ(arrow.get("speedX").asFloat(), 3);
  EXPECT_DOUBLE_EQ(arrow.get("speedY").asFloat(), 0);
  EXPECT_EQ(arrow.get("rotation").asFloat(), 0);
  EXPECT_TRUE(arrow.get("timer").isInt());
  EXPECT_EQ(arrow.get("shotBy").asString(), "char");
  EXPECT_TRUE(arrow.get("cooldown").isFloat());
  EXPECT_EQ(arrow.get("cooldown").asFloat(), 20.0);
  EXPECT_EQ(world->getInventoryItemCount(7), 4);
  EXPECT_EQ(world->getInventoryItemDamage(0), 1) << "the bow wears";
  EXPECT_EQ(world->achieve.get(33).asInt(), 1);
  EXPECT_TRUE(played("bowsfx"));
  EXPECT_FALSE(game->mouse.waitTillRightMouseIsUp);

  world->arrows = Dyn::map();
  letGo(0);
  arrow = only(world->arrows, "arrow");
  EXPECT_DOUBLE_EQ(arrow.get("x").asFloat(), 11.15) << "full charge: power 11.5";
  EXPECT_DOUBLE_EQ(arrow.get("speedX").asFloat(), 11.5);
}

TEST_F(Shots, TheBowsEnchantmentsGoWithTheArrow) {
  struct Case {
    std::vector<const char*> enchantments;
    Dyn punch, power, flame, infinity;
  };
  // With several levels of one enchantment the highest counts, in whichever order they were added:
  // punch1 then punch2 gives 2, power3 then power1 gives 3. One that is absent stays null on the
  // arrow and is not 0.
  const std::vector<Case> cases{
      {{}, Dyn(), Dyn(), Dyn(), Dyn()},
      {{"punch1", "punch2"}, Dyn(2), Dyn(), Dyn(), Dyn()},
      {{"power3", "power1", "flame"}, Dyn(), Dyn(3), Dyn(1), Dyn()},
      {{"infinity", "punch1"}, Dyn(1), Dyn(), Dyn(), Dyn(1)},
  };
  // One stack serves all the cases, going 5, 4, 3, 2 and staying at 2 for infinity, so each case
  // compares with the count just before its own shot.
  world->setInventoryItem(7, item("arrow", 5));
  for (const Case& c : cases) {
    Dyn extras = Dyn::record();
    for (const char* e : c.enchantments) extras.set(e, Dyn(true));
    holdItem(item("bow", 1, 0, extras));
    world->arrows = Dyn::map();
    int32_t arrowsBefore = world->getInventoryItemCount(7);
    letGo(40);
    Dyn arrow = only(world->arrows, "arrow");
    std::string what = c.enchantments.empty() ? "none" : c.enchantments[0];
    EXPECT_TRUE(arrow.get("punch").deepEquals(c.punch)) << what;
    EXPECT_TRUE(arrow.get("power").deepEquals(c.power)) << what;
    EXPECT_TRUE(arrow.get("flame").deepEquals(c.flame)) << what;
    EXPECT_TRUE(arrow.get("infinity").deepEquals(c.infinity)) << what;
    EXPECT_EQ(world->getInventoryItemCount(7), arrowsBefore - (c.infinity.isNull() ? 1 : 0))
        << what << ": infinity keeps the arrow";
  }
}

TEST_F(Shots, ABowNeedsAnArrowOutsideCreative) {
  // Slot 7 is left without arrows on purpose. The failed shot must still end the use, so the
  // animation and the wait for the mouse button are checked as well as the missing arrow.
  holdItem(item("bow", 1, 0, Dyn::record({{"infinity", Dyn(true)}})));
  letGo(0);
  EXPECT_EQ(world->arrows.size(), 0u) << "infinity still needs one arrow";
  EXPECT_FALSE(played("bowsfx"));
  EXPECT_EQ(world->getInventoryItemDamage(0), 0);
  EXPECT_FALSE(game->mouse.waitTillRightMouseIsUp);
  EXPECT_FALSE(game->itemUse.bowAnimation);

  world->gamemode = 1;
  letGo(0);
  // Called for its checks alone; the record itself is not needed.
  only(world->arrows, "arrow");
  EXPECT_TRUE(played("bowsfx"));
  EXPECT_EQ(world->getInventoryItemDamage(0), 0) << "nothing wears in creative";
}

TEST_F(Shots, SpearsAndShurikens) {
  holdItem(item("spear", 2));
  letGo(80);
  Dyn spear = only(world->spears, "spear");
  EXPECT_DOUBLE_EQ(spear.get("x").asFloat(), 10.3);
  EXPECT_EQ(spear.get("cooldown").asFloat(), 20.0);
  EXPECT_EQ(spear.get("shotBy").asString(), "char");
  // Spear records carry no type, while a shuriken's record names its material, "bone" for the item
  // "bshur".
  EXPECT_FALSE(spear.has("type"));
  EXPECT_EQ(world->getInventoryItemCount(0), 1);
  EXPECT_TRUE(played("throwsfx"));

  holdItem(item("bshur", 1));
  // A quarter turn upward: the whole power of 11.5 goes into speedY, negative because y grows
  // downward.
  game->rotAngle = -M_PI / 2;
  letGo(0);
  Dyn shuriken = only(world->shurikens, "shuriken");
  EXPECT_EQ(shuriken.get("type").asString(), "bone");
  EXPECT_NEAR(shuriken.get("speedY").asFloat(), -11.5, 1e-12) << "thrown upward";
  EXPECT_DOUBLE_EQ(shuriken.get("rotation").asFloat(), -M_PI / 2);
  EXPECT_EQ(world->get_selectedInventoryItemType(), "air") << "the last one is thrown";
  EXPECT_TRUE(played("shurikenthrow"));
}

TEST_F(Shots, EggsAndPearlsFlyAsEntities) {
  // The entity ids end in a random number, so a fixed draw makes them known: "egg0.25",
  // "fireegg0.25" and "enderpearl0.25".
  varnel_test::fixRandom(0.25);
  holdItem(item("egg", 3));
  letGo(50);
  Dyn egg = world->entities.get("egg0.25");
  ASSERT_TRUE(egg.isInstance());
  auto* e = dynamic_cast<varnel::Entity_Egg*>(&egg.object());
  // The cast gives null for any other class, so the test has to stop here before the fields are
  // read.
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->entityType, "egg");
  EXPECT_DOUBLE_EQ(e->get_x(), 10.3);
  EXPECT_DOUBLE_EQ(e->get_y(), -51.5);
  EXPECT_DOUBLE_EQ(e->xSpeed, 3);
  EXPECT_EQ(world->getInventoryItemCount(0), 2);

  holdItem(item("fireegg"));
  letGo(50);
  EXPECT_NE(dynamic_cast<varnel::Entity_Egg_Fire*>(&world->entities.get("fireegg0.25").object()), nullptr);

  // The last renamed pearl of its stack is still a teleporter.
  for (const char* name : {"TelePorter", "pearl"}) {
    // A stack of one is used up by the throw, so the pearl has to get its name from the item
    // although the slot reads "air" afterwards.
    holdItem(item("ep", 1, 0, Dyn::record({{"nameChange", Dyn(name)}})));
    letGo(0);
    Dyn pearl = world->entities.get("enderpearl0.25");
    ASSERT_TRUE(pearl.isInstance()) << name;
    auto* p = dynamic_cast<varnel::Entity_Enderpearl*>(&pearl.object());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pellow, std::string(name) == "TelePorter") << name;
    EXPECT_DOUBLE_EQ(p->xSpeed, 11.5);
    EXPECT_EQ(world->get_selectedInventoryItemType(), "air");
    // Both pearls get the same id from the fixed draw; without this the second round could find
    // the first pearl.
    world->entities.remove("enderpearl0.25");
  }
  EXPECT_EQ(world->arrows.size() + world->spears.size(), 0u);
}

TEST_F(Shots, ADirtBallOnlyTellsTheServer) {
  // The tap has to be in place before the throw to catch its message, which is "db", the power, a
  // semicolon and the angle: "db11.5;0.5" for a full charge at 0.5.
  varnel_test::ScavengerTap tap;
  holdItem(item("dtb", 4));
  game->rotAngle = 0.5;
  letGo(0);
  EXPECT_EQ(tap.texts, std::vector<std::string>{"db11.5;0.5"});
  EXPECT_EQ(world->getInventoryItemCount(0), 3);
  EXPECT_EQ(world->entities.size(), 0u);
  EXPECT_TRUE(played("throwsfx"));
}

TEST_F(Shots, SplashPotions) {
  Dyn tableEffects = Dyn::array({Dyn::record({{"type", Dyn("speed")}})});
  game->tables.potionData = Dyn::map({{"swiftness", Dyn::record({{"effects", tableEffects}})}});
  Dyn own = Dyn::array({Dyn::record({{"type", Dyn("jumpboost")}})});
  struct Case {
    Dyn extras;
    Dyn effects;
    bool particles;
  };
  // A potion's own effects win if they are an array. Anything else, such as the text "broken",
  // falls back to the table, and a type unknown to the table gives an empty list. Particles show
  // unless switched off.
  const std::vector<Case> cases{
      {Dyn::record({{"type", Dyn("swiftness")}, {"effects", own}, {"showParticles", Dyn(false)}}), own, false},
      {Dyn::record({{"type", Dyn("swiftness")}}), tableEffects, true},
      {Dyn::record({{"type", Dyn("swiftness")}, {"effects", Dyn("broken")}}), tableEffects, true},
      {Dyn::record({{"type", Dyn("nosuchpotion")}}), Dyn::array(), true},
  };
  for (const Case& c : cases) {
    c.extras.set("category", Dyn("splash"));
    holdItem(item("potion", 2, 0, c.extras));
    world->splashPotions = Dyn::map();
    letGo(50);
    Dyn potion = only(world->splashPotions, "splashPotion");
    std::string what = c.extras.toString();
    EXPECT_TRUE(potion.get("cooldown").isInt()) << what;
    EXPECT_EQ(potion.get("cooldown").asInt(), 10);
    EXPECT_TRUE(potion.get("type").deepEquals(c.extras.get("type"))) << what;
    // A copy of its own, as a save would read it back.
    EXPECT_TRUE(potion.get("effects").deepEquals(quorant::Helpers::clone(c.effects))) << what;
    // Equal content would also hold for a shared array, so identity is checked separately.
    EXPECT_FALSE(potion.get("effects").same(c.effects)) << what;
    EXPECT_EQ(potion.get("showParticles").asBool(), c.particles) << what;
    EXPECT_EQ(world->getInventoryItemCount(0), 1) << what;
    // The burst completes the specs it applies: on the flying potion's copy only.
    game->splashAPotion(10, -50, potion.get("effects"));
  }
  // By now `own` has been through one burst and the table's list through two. A duration showing
  // up in either would mean that a burst had written into the item's or the table's data, and so
  // into later potions.
  EXPECT_FALSE(own.get(0).has("duration"));
  EXPECT_FALSE(tableEffects.get(0).has("duration"));
}

TEST_F(Shots, DrinkingPotions) {
  // The second entry is no record and must be skipped without spoiling the first.
  game->tables.potionData = Dyn::map(
      {{"swiftness",
        Dyn::record({{"effects", Dyn::array({
                                     Dyn::record({{"type", Dyn("speed")}, {"duration", Dyn(90)}, {"level", Dyn(2)}}),
                                     Dyn("not a record"),
                                 })}})}});
  holdItem(item("potion", 1, 0, Dyn::record({{"type", Dyn("swiftness")}})));
  game->startUseItem(50);
  // The button is still down when the drink ends, unlike in letGo, where the release ends the use.
  game->mouse.rMouseD = 5;
  game->itemUse.itemUseAnimationTimer = 0;
  game->useItem();
  Dyn speed = world->effects.get("speed");
  ASSERT_TRUE(speed.isKeyed());
  EXPECT_EQ(speed.get("duration").asInt(), 90);
  EXPECT_EQ(speed.get("level").asFloat(), 2);
  EXPECT_TRUE(speed.get("showParticles").asBool());
  EXPECT_EQ(world->achieve.get(43).asInt(), 1);
  EXPECT_EQ(world->get_selectedInventoryItemType(), "air");
  // The last potion empties its slot, yet the bottle goes into the world as a drop and not into
  // that slot. It is again a "potion", with the type "empty".
  ASSERT_EQ(world->drops.size(), 1u) << "the empty bottle";
  Dyn bottle = varnel::DropRecord(world->drops.get(world->drops.keys()[0])).item();
  EXPECT_EQ(bottle.get(0).asString(), "potion");
  EXPECT_EQ(bottle.get(3).get("type").asString(), "empty");
  EXPECT_FALSE(game->itemUse.eatingAnimation);
  EXPECT_FALSE(game->mouse.waitTillRightMouseIsUp);
  EXPECT_TRUE(played("drink1") || played("drink2"));

  // A potion's own effects: missing values are 0, no achievement, and in creative no bottle.
  world->achieve = Dyn::array();
  // The speed from the first drink has to go, or the check below that no speed was added would
  // fail.
  world->effects = Dyn::map();
  world->drops = Dyn::map();
  world->gamemode = 1;
  holdItem(item("potion", 1, 0,
                Dyn::record({{"type", Dyn("swiftness")},
                             {"showParticles", Dyn(false)},
                             {"effects", Dyn::array({Dyn::record({{"type", Dyn("jumpboost")}}), Dyn(3)})}})));
  game->useItem();
  Dyn jump = world->effects.get("jumpboost");
  ASSERT_TRUE(jump.isKeyed());
  EXPECT_EQ(jump.get("duration").asInt(), 0);
  EXPECT_EQ(jump.get("level").asFloat(), 0);
  EXPECT_FALSE(jump.get("showParticles").asBool());
  // The potion's own list replaces the table's and is not added to it: the type is still
  // "swiftness", but no speed comes from it.
  EXPECT_FALSE(world->effects.has("speed"));
  EXPECT_TRUE(world->achieve.get(43).isNull());
  EXPECT_EQ(world->drops.size(), 0u);
  EXPECT_EQ(world->getInventoryItemCount(0), 1) << "creative keeps it";
}

TEST_F(Shots, MilkEndsEveryEffect) {
  // The second round can expect exactly two icons again because the milk of the first cleared both
  // effects.
  for (int32_t mode : {0, 1}) {
    world->gamemode = mode;
    game->addEffect("char", "speed", 30, 1, true);
    game->addEffect("char", "poison", 30, 1, true);
    ASSERT_EQ(game->hud.effectIcons.size(), 2u);
    holdItem(item("mbk"));
    // Set by hand because startUseItem is not called here, so that the last check has something to
    // see cleared.
    game->itemUse.eatingAnimation = true;
    game->useItem();
    EXPECT_EQ(world->get_selectedInventoryItemType(), "bk") << "also in creative: " << mode;
    EXPECT_EQ(world->getInventoryItemCount(0), 1);
    EXPECT_EQ(world->effects.size(), 0u);
    EXPECT_EQ(game->hud.effectIcons.size(), 0u) << "icons rebuilt";
    EXPECT_FALSE(game->itemUse.eatingAnimation);
  }
}

}  // namespace
