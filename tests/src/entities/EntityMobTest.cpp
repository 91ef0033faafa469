// Making mobs from typed kinds and the mob routines that read the kinds' definitions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "globalsave/GlobalSave.hpp"
#include "items/ItemView.hpp"
#include "src/app/GameFixture.hpp"
#include "src/world/FakeWorld.hpp"
#include "support/TraceCapture.hpp"
#include "world/MobRecord.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Mob;
using varnel::MobRecord;

class EntityMob : public varnel_test::GameFixture {
 protected:
  // A view of the record `id` (made when missing) over the world's mobs.
  quorant::Ref<Entity_Mob> viewOf(const std::string& id) {
    // The view is held by the returned reference alone and is not entered in the world's entities,
    // so a test can remove or replace the record without touching the view.
    auto view = quorant::makeRef<Entity_Mob>();
    view->construct(id, game.get(), world.get());
    return view;
  }
  static void expectBox(const quorant::Rectangle& r, std::array<double, 4> expected) {
    const std::array<double, 4> got = r.toArray();
    // Box edges are sums such as 10 - 0.4, which are not exact in binary, hence the small
    // tolerance.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 1e-12) << i;
  }
};

TEST_F(EntityMob, SpawnMobStoresTheKindOfATypedName) {
  struct Case {
    const char* typed;
    const char* type;
    const char* variant;
    int32_t health;
    // A pointer to the counter's member, so that each row can name the count its kind must raise.
    int32_t varnel::World::*counter;
  };
  // Variants are stored under their base kind and share its counter: "mooshroom" becomes type
  // "cow" with a variant and raises cowNum. "netherwalker" is only another name for a kind, so its
  // variant stays empty.
  const Case cases[] = {
      {"cow", "cow", "", 10, &varnel::World::cowNum},
      {"mooshroom", "cow", "mooshroom", 10, &varnel::World::cowNum},
      {"cowctus", "cow", "cowctus", 10, &varnel::World::cowNum},
      {"netherwalker", "nethereye", "", 20, &varnel::World::nethereyeNum},
      {"enderdragon", "enderdragon", "", 333, &varnel::World::enderdragonNum},
  };
  for (const Case& c : cases) {
    // Three rows raise the same cow counter, so each is compared with the value just before its
    // own spawn.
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
  // A refused name must not use up a number of the id counter either.
  const int32_t ids = world->mobNum;
  // Spawning matches case exactly, so "Cow" is refused here although matchMobID accepts any case.
  // Failure is the text "undefined", not an empty id, and callers must compare with that.
  for (const char* typed : {"dragon", "player", "Cow"}) {
    EXPECT_EQ(Entity_Mob::spawnMob(*game, typed, 0, 0), "undefined") << typed;
    EXPECT_TRUE(varnel_test::traced(std::string("Mob ") + typed + " not identified")) << typed;
  }
  EXPECT_EQ(world->mobs.size(), mobs);
  EXPECT_EQ(world->mobNum, ids);
}

// Three records cover the readers' branches: a baby of a plain kind, a tamed adult at full health,
// and a type the table lacks.
TEST_F(EntityMob, ReadersOfTheDefinitions) {
  world->mobs.set("pig1", Dyn::record({{"type", "pig"}, {"health", 3}, {"babyTimer", 100}}));
  world->mobs.set("wolf1", Dyn::record({{"type", "wolf"}, {"health", 20}, {"tamed", true}, {"tamedBy", "char"}}));
  world->mobs.set("odd1", Dyn::record({{"type", "gryphon"}, {"health", 7}}));
  EXPECT_EQ(Entity_Mob::mobMaxHealth(*game, world->mobs.get("pig1")), 10);
  // With no definition to read, the record's own health of 7 serves as the maximum.
  EXPECT_EQ(Entity_Mob::mobMaxHealth(*game, world->mobs.get("odd1")), 7) << "a type outside the table";
  // A baby's box is 0.7 of its kind's; the player's id has the player's box.
  EXPECT_EQ(Entity_Mob::mobCollisionBounds(*game, "pig1").toArray(),
            (std::array<double, 4>{-0.8 * 0.7, -0.8 * 0.7, 1.6 * 0.7, 0.8 * 0.7}));
  EXPECT_EQ(Entity_Mob::mobCollisionBounds(*game, "char").toArray(), (std::array<double, 4>{-0.4, -1.9, 0.8, 1.9}));
  // An unknown type yields an empty box instead of failing.
  EXPECT_EQ(Entity_Mob::mobCollisionBounds(*game, "odd1").toArray(), (std::array<double, 4>{0, 0, 0, 0}));
  // A tameable kind breeds only tamed by the breeder and at full health; a baby never.
  EXPECT_FALSE(Entity_Mob::mobCanBreed(*game, "pig1"));
  EXPECT_TRUE(Entity_Mob::mobCanBreed(*game, "wolf1", "char"));
  EXPECT_FALSE(Entity_Mob::mobCanBreed(*game, "wolf1", "someone"));
  // The record is shared, not copied, so this write reaches the world. One point below the full 20
  // is enough to stop breeding.
  world->mobs.get("wolf1").set("health", Dyn(19));
  EXPECT_FALSE(Entity_Mob::mobCanBreed(*game, "wolf1", "char"));
  EXPECT_FALSE(Entity_Mob::mobCanBreed(*game, "odd1"));
}

// The view keeps no copy of the record's fields. Each getter looks the record up by id, which is
// why the test can edit, replace and remove it under one living view.
TEST_F(EntityMob, AccessorsReadTheRecordAnewAndMakeWhatIsMissing) {
  world->mobs.set("m1", Dyn::record({{"type", Dyn("zombie")}, {"x", Dyn(4)}, {"y", Dyn(-2.5)}, {"speedX", Dyn(1.5)},
                                     {"keys", Dyn()}, {"armor", Dyn()}}));
  auto view = viewOf("m1");
  EXPECT_EQ(view->entityType, "mob");
  EXPECT_EQ(view->entityPoolID, "mob");
  EXPECT_EQ(view->get_x(), 4);
  EXPECT_EQ(view->get_y(), -2.5);
  EXPECT_EQ(view->get_speedX(), 1.5);
  // A setter returns the value it was given and writes it through to the record.
  EXPECT_EQ(view->set_speedY(-3), -3);
  EXPECT_EQ(world->mobs.get("m1").get("speedY").asFloat(), -3);
  EXPECT_EQ(view->get_name(), "");
  // Null fields are made in place, so callers can write into them.
  Dyn keys = view->get_keys();
  ASSERT_TRUE(keys.isKeyed());
  // Same object, not merely equal: a key written by a caller must land in the stored record.
  EXPECT_TRUE(keys.same(world->mobs.get("m1").get("keys")));
  Dyn armor = view->get_armor();
  ASSERT_EQ(armor.size(), 4u);
  EXPECT_EQ(varnel::ItemView(armor.get(MobRecord::SHOES)).type(), "air");
  // A second read returns the list made by the first. A fresh list each time would lose whatever a
  // caller had put on.
  EXPECT_TRUE(armor.same(view->get_armor()));
  // A record replaced behind the view's back shows at once.
  world->mobs.set("m1", Dyn::record({{"type", Dyn("zombie")}, {"x", Dyn(9)}, {"armor", Dyn::array()},
                                     {"name", Dyn("Zed")}}));
  // The view was made for the old record, yet it reads 9 from the new one, as it finds the record
  // by id.
  EXPECT_EQ(view->get_x(), 9);
  EXPECT_EQ(view->get_name(), "Zed");
  EXPECT_EQ(view->get_armor().size(), 0u) << "an empty list stays empty";
  // An index past the end of the list still gives a record, so callers can look up an enchantment
  // without checking the slot first.
  EXPECT_TRUE(view->getArmorExtras(5).isKeyed());
  Dyn extras = Dyn::record({{"protection2", Dyn("enchant")}});
  // The pushed item's fourth entry is its extras, and getArmorExtras hands back that very object.
  view->get_armor().push(Dyn::array({Dyn("LeatherCap"), Dyn(1), Dyn(12), extras}));
  EXPECT_TRUE(view->getArmorExtras(0).same(extras));
  EXPECT_FALSE(view->get_animations().empty());
  // A gone record reads empty and stores nothing.
  world->mobs.remove("m1");
  // With the record gone numbers read as 0, while keys and armour read as null rather than being
  // made, since there is nothing to store them in.
  EXPECT_EQ(view->get_x(), 0);
  EXPECT_TRUE(view->get_keys().isNull());
  EXPECT_TRUE(view->get_armor().isNull());
  // The setter still returns its argument, so a return value is no proof that anything was stored.
  // It must not bring the record back either.
  EXPECT_EQ(view->set_speedX(2), 2);
  EXPECT_FALSE(world->mobs.has("m1"));
  EXPECT_TRUE(view->get_animations().empty());
  EXPECT_TRUE(view->get_sounds().hurt.empty());
}

// The difference is first brought into the half turn either side of zero, then only part of it is
// added to the current angle. From -170 to 170 it is 340, which wraps to -20; a quarter of that
// gives -175.
TEST_F(EntityMob, GetRotDTurnsTheShortWay) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double target, current, speed, expected;
  };
  // At speed 0.1 a row turns by a quarter of the difference: 10 to 30 gives 15. At speed 10 it
  // turns by at most 10 degrees and does not overshoot: 10 to 30 gives 20, but 25 to 30 stops at
  // 30. A target of 540 is half a turn, so the step is 45.
  const Case cases[] = {
      {170, -170, 0.1, -175}, {-170, 170, 0.1, 175}, {30, 10, 0.1, 15},   {30, 10, 10, 20},
      {30, 25, 10, 30},       {10, 10, 0.1, 10},     {370, 0, 0.1, 2.5},  {-370, 0, 0.1, -2.5},
      {540, 0, 0.1, 45},
      // 1e15 is 280 past a whole turn: 1e15 + 40 is -40, a quarter of the way is -10.
      {1e15 + 40, 0, 0.1, -10},
      // Angles that are not finite count as 0.
      {inf, 20, 0.1, 15},     {-inf, 20, 10, 10},    {std::nan(""), 8, 0.1, 6}, {0, inf, 0.1, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Entity_Mob::getRotD(c.target, c.current, c.speed), c.expected)
        << c.target << " " << c.current << " " << c.speed;
}

// Two boxes exist for a mob. mobCollisionBounds is relative to its feet and shrinks for a baby;
// mobBounds is placed in the world and keeps the full size. A change to one must not be assumed to
// reach the other.
TEST_F(EntityMob, BoundsAndHitTests) {
  world->mobs.set("z1", Dyn::record({{"type", Dyn("zombie")}, {"x", Dyn(10)}, {"y", Dyn(-20)}}));
  world->mobs.set("z2", Dyn::record({{"type", Dyn("zombie")}, {"x", Dyn(10.8)}, {"y", Dyn(-20)}}));
  world->mobs.set("baby", Dyn::record({{"type", Dyn("zombie")}, {"x", Dyn(10)}, {"y", Dyn(-20)}, {"babyTimer", Dyn(5)}}));
  world->mobs.set("odd", Dyn::record({{"type", Dyn("gryphon")}, {"x", Dyn(10)}, {"y", Dyn(-20)}}));
  // The zombie's box is 0.8 wide about x and 1.9 high above y, and y grows downward: 10 - 0.4 =
  // 9.6 and -20 - 1.9 = -21.9.
  expectBox(Entity_Mob::mobBounds(*game, "z1"), {9.6, -21.9, 0.8, 1.9});
  expectBox(Entity_Mob::mobBounds(*game, "baby"), {9.6, -21.9, 0.8, 1.9});
  expectBox(Entity_Mob::mobCollisionBounds(*game, "baby"), {-0.28, -1.33, 0.56, 1.33});
  // A missing record and an unknown type both give an empty box at the origin.
  expectBox(Entity_Mob::mobBounds(*game, "nobody"), {0, 0, 0, 0});
  expectBox(Entity_Mob::mobBounds(*game, "odd"), {0, 0, 0, 0});
  world->worldX = 3;
  world->worldY = -4;
  // The player has no record among the mobs; the id "char" takes its place from worldX and worldY.
  expectBox(Entity_Mob::mobBounds(*game, "char"), {2.6, -5.9, 0.8, 1.9});

  // The first box ends at 10.4 and the second starts there, so a shared edge is no hit. Moved to
  // 10.79, the second starts at 10.39 and the two overlap by 0.01.
  EXPECT_FALSE(Entity_Mob::mobCollision(*game, "z1", "z2")) << "touching";
  world->mobs.get("z2").set("x", Dyn(10.79));
  EXPECT_TRUE(Entity_Mob::mobCollision(*game, "z1", "z2"));
  EXPECT_TRUE(Entity_Mob::mobCollision(*game, "z1", "z1"));
  // The left edge belongs to the box and the right edge at 10.4 does not, so a point between two
  // touching mobs hits one of them.
  EXPECT_TRUE(Entity_Mob::mobCollisionPoint(*game, "z1", quorant::Point(9.6, -20.5)));
  EXPECT_FALSE(Entity_Mob::mobCollisionPoint(*game, "z1", quorant::Point(10.4, -20.5)));
  // A box shrunk to 0.7 would start at x 9.72 and y -21.33, so this point would miss it.
  EXPECT_TRUE(Entity_Mob::mobCollisionPoint(*game, "baby", quorant::Point(9.65, -21.8))) << "hit over the full box";
  EXPECT_FALSE(Entity_Mob::mobCollisionPoint(*game, "nobody", quorant::Point(0, 0)));
  // The rectangle's top lies at -20, exactly on the zombie's feet, and only touches it. Half a
  // block higher it overlaps.
  EXPECT_TRUE(Entity_Mob::mobCollisionRectangle(*game, "z1", quorant::Rectangle(10.3, -20, 1, 1)) == false);
  EXPECT_TRUE(Entity_Mob::mobCollisionRectangle(*game, "z1", quorant::Rectangle(10.3, -20.5, 1, 1)));
}

TEST_F(EntityMob, NamesOfTypedKinds) {
  // An empty optional stands for no match, which differs from an empty text.
  struct Case {
    const char* typed;
    std::optional<std::string> kind, variant, name;
  };
  // Matching ignores case and takes display names and aliases, but not stray spaces: "zombie pig
  // man" fails. Where a kind has no variant, the variant lookup returns the kind itself, as for
  // "cow".
  const Case cases[] = {
      {"Zombie Pigman", "zombiepigman", "zombiepigman", "Zombie Pigman"},
      {"zOmBiEpIgMaN", "zombiepigman", "zombiepigman", "Zombie Pigman"},
      {"PIGMAN", "zombiepigman", "zombiepigman", "Zombie Pigman"},
      {"zombie pig man", std::nullopt, std::nullopt, std::nullopt},
      {"Mooshroom", "cow", "mooshroom", "Mooshroom"},
      {"cow", "cow", "cow", "Cow"},
      {"dog", "wolf", "wolf", "Wolf"},
      {"player", std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Entity_Mob::matchMobID(c.typed), c.kind) << c.typed;
    EXPECT_EQ(Entity_Mob::matchMobVariant(c.typed, world->mobData), c.variant) << c.typed;
    EXPECT_EQ(Entity_Mob::getMobName(c.typed, world->mobData), c.name) << c.typed;
  }
}

// One table drives two questions, because the same record fields feed both and a change for one
// may upset the other.
TEST_F(EntityMob, AlignmentBreedingAndPosition) {
  struct Case {
    Dyn record;
    const char* alignment;
    bool breeds;
  };
  // A stored "aggro" wins over the kind's own alignment but has no say in breeding: a hostile cow
  // breeds, a passive zombie does not. Timers at 0 count as run out, while a negative breedTimer
  // or a positive babyTimer blocks. A wolf with no stored health passes the full health test; one
  // with 12 does not.
  const Case cases[] = {
      {Dyn::record({{"type", Dyn("zombie")}}), "hostile", false},
      {Dyn::record({{"type", Dyn("zombie")}, {"aggro", Dyn("passive")}}), "passive", false},
      {Dyn::record({{"type", Dyn("cow")}, {"aggro", Dyn("hostile")}}), "hostile", true},
      {Dyn::record({{"type", Dyn("cow")}, {"breedTimer", Dyn(-5)}}), "passive", false},
      {Dyn::record({{"type", Dyn("cow")}, {"breedTimer", Dyn(0)}, {"babyTimer", Dyn(0)}}), "passive", true},
      {Dyn::record({{"type", Dyn("cow")}, {"babyTimer", Dyn(3)}}), "passive", false},
      {Dyn::record({{"type", Dyn("wolf")}}), "neutral", false},
      {Dyn::record({{"type", Dyn("wolf")}, {"tamed", Dyn(true)}, {"tamedBy", Dyn("char")}}), "neutral", true},
      {Dyn::record({{"type", Dyn("wolf")}, {"tamed", Dyn(true)}, {"tamedBy", Dyn("char")}, {"health", Dyn(12)}}),
       "neutral", false},
      {Dyn::record({{"type", Dyn("wolf")}, {"tamed", Dyn(true)}, {"tamedBy", Dyn("someone")}}), "neutral", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each row replaces the whole record under the same id, so no field of an earlier row lingers.
    // The row number in the message tells which one failed.
    world->mobs.set("m", c.record);
    EXPECT_EQ(Entity_Mob::mobGetAlignment(*game, "m"), c.alignment) << n;
    EXPECT_EQ(Entity_Mob::mobCanBreed(*game, "m", "char"), c.breeds) << n;
    ++n;
  }
  world->mobs.set("m", Dyn::record({{"type", Dyn("cow")}, {"x", Dyn(2)}}));
  EXPECT_EQ(Entity_Mob::mobPosition(*game, "m").x, 2);
  EXPECT_EQ(Entity_Mob::mobPosition(*game, "m").y, 0) << "a missing coordinate";
  // An unknown id gives the origin, so a result of 0 does not prove that the mob exists.
  EXPECT_EQ(Entity_Mob::mobPosition(*game, "nobody").x, 0);
  EXPECT_EQ(Entity_Mob::mobPosition(*game, "char").x, world->worldX);
}

TEST_F(EntityMob, RidingCarriesSteersAndDismounts) {
  // 0.5 lies well above the rod's 1/30 chance of wear, so the rod stays whole until the test
  // lowers the draw.
  varnel_test::fixRandom(0.5);
  world->mobs.set("pig", Dyn::record({{"type", Dyn("pig")}, {"x", Dyn(12)}, {"y", Dyn(-10)}, {"speedX", Dyn(2)},
                                      {"speedY", Dyn(-1)}, {"riddenBy", Dyn("char")},
                                      {"keys", Dyn::record({{"left", Dyn(false)}, {"right", Dyn(false)}})}}));
  // This handle shares the world's record, so what mobRiding writes can be read from it without
  // another lookup.
  Dyn pig = world->mobs.get("pig");
  // Not ridden by the player: a ride on it ends.
  world->riding = "other";
  // A ride is held in two places, the mount's riddenBy and the world's riding. When they disagree
  // the mount's side is cleared, so both must be set before a ride can go on.
  Entity_Mob::mobRiding(*game, "pig");
  EXPECT_TRUE(pig.get("riddenBy").isNull()) << "the player rides something else";
  pig.set("riddenBy", Dyn("char"));
  world->riding = "pig";

  // Carried 13/30 above the mount; a held rod other than the carrot steers nothing.
  Entity_Mob::mobRiding(*game, "pig");
  EXPECT_EQ(world->worldX, 12);
  // The smaller y is the higher one, so the player sits above the mount's feet by subtracting.
  EXPECT_DOUBLE_EQ(world->worldY, -10 - 13.0 / 30);
  EXPECT_FALSE(pig.get("keys").get("left").asBool());
  EXPECT_FALSE(pig.get("keys").get("right").asBool());

  world->setInventoryItem(world->selectedInventoryItem, Dyn::array({Dyn("coas"), Dyn(1), Dyn(0), Dyn::record()}));
  // With the carrot rod the mount follows the way the player faces: a scale of -1 holds its right
  // key, 1 its left.
  game->model.characterXScale = -1;
  Entity_Mob::mobRiding(*game, "pig");
  EXPECT_TRUE(pig.get("keys").get("right").asBool());
  game->model.characterXScale = 1;
  Entity_Mob::mobRiding(*game, "pig");
  EXPECT_TRUE(pig.get("keys").get("left").asBool());
  // Turning round must also let go of the opposite key, or both would be held.
  EXPECT_FALSE(pig.get("keys").get("right").asBool());

  // The "down" binding held stops it.
  const std::optional<int32_t> down = varnel::GlobalSave::getKeyBinding("down");
  ASSERT_TRUE(down);
  platform->keyDown(*down);
  // A frame runs after each key change, before mobRiding is asked again.
  frame();
  Entity_Mob::mobRiding(*game, "pig");
  EXPECT_FALSE(pig.get("keys").get("left").asBool());
  EXPECT_FALSE(pig.get("keys").get("right").asBool());
  platform->keyUp(*down);
  frame();

  // The rod wears with chance 1/30; a broken one becomes a fishing rod.
  const int32_t life = varnel::BlockData::get("coas", varnel::BlockProp::LIFE).asInt();
  // The rod starts with damage equal to its life, so a single wear breaks it. The draw of 0.01 is
  // below 1/30 (about 0.033) and brings that wear about.
  world->setInventoryItem(world->selectedInventoryItem,
                          Dyn::array({Dyn("coas"), Dyn(1), Dyn(life), Dyn::record()}));
  varnel_test::fixRandom(0.01);
  Entity_Mob::mobRiding(*game, "pig");
  EXPECT_EQ(world->get_selectedInventoryItemType(), "fr");

  // The jump key dismounts with the mount's speed.
  world->riding = "pig";
  // Both sides of the ride are set again, so that the dismount starts from a complete one.
  pig.set("riddenBy", Dyn("char"));
  game->movement.upKey = true;
  Entity_Mob::mobRiding(*game, "pig");
  // Dismounting must clear both sides; one left behind would make the next call see a broken ride.
  EXPECT_EQ(world->riding, "");
  EXPECT_TRUE(pig.get("riddenBy").isNull());
  // The sideways speed is passed on at 0.7 of the mount's, 2 * 0.7 = 1.4, and the vertical speed
  // unchanged.
  EXPECT_DOUBLE_EQ(world->xSpeed, 1.4);
  EXPECT_EQ(world->ySpeed, -1);
}

// With no target given, the mob searches around itself at a distance kept in its record, which
// grows after each success.
TEST_F(EntityMob, TeleportingToAFreeSpot) {
  // Stone up to row 9 everywhere: spots stand on row 10.
  world->mobs.set("e", Dyn::record({{"type", Dyn("enderman")}, {"x", Dyn(20.5)}, {"y", Dyn(-10)}}));
  auto view = viewOf("e");
  // Angle a quarter turn, the middle of the ring: 10 blocks right, then 15, then 20.
  for (double d : {10.0, 15.0, 20.0}) {
    // x goes back to 5 so that each jump starts from the same place. The stored distance is left
    // alone, and the passes depend on it: 10 on the first, then 15 and 20.
    world->mobs.get("e").set("x", Dyn(5.0));
    // The first draw sets the angle, the second the place within the ring.
    varnel_test::scriptRandom({0.25, 0.5});
    EXPECT_TRUE(view->teleportMob(std::nullopt, -1, 5, false));
    // The first pass lands on floor(5 + 10 + 0.5) = 15, a whole column.
    EXPECT_EQ(world->mobs.get("e").get("x").asFloat(), std::floor(5 + d + 0.5)) << d;
    EXPECT_EQ(world->mobs.get("e").get("y").asFloat(), -10);
    // Each success stores a distance 5 larger for the next call.
    EXPECT_EQ(world->mobs.get("e").get("teleportDistance").asFloat(), d + 5);
  }
  // No spot: nothing moves, unless told to fall back to a given target.
  world->mobs.get("e").set("x", Dyn(5.0));
  varnel_test::fixRandom(0);
  // A ring of no size about (5, -3) leaves only that point, which offers no place to stand.
  EXPECT_FALSE(view->teleportMob(quorant::Point(5, -3), 0, 0, false));
  EXPECT_EQ(world->mobs.get("e").get("x").asFloat(), 5);
  // The fallback moves the mob to the target but still returns false, so false does not mean that
  // it stayed put.
  EXPECT_FALSE(view->teleportMob(quorant::Point(5, -3), 0, 0, false, true));
  EXPECT_EQ(world->mobs.get("e").get("y").asFloat(), -3);
  // The player moves itself, with the player's box.
  world->worldX = 20.5;
  varnel_test::scriptRandom({0.25, 0.5});
  // The same routine on the player's object writes worldX and worldY instead of a record.
  EXPECT_TRUE(world->player->teleportMob(std::nullopt, -1, 5, false));
  EXPECT_EQ(world->worldX, 30);
  EXPECT_EQ(world->worldY, -10);
}

}  // namespace
