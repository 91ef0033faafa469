// The potion table (names, colours, effects, brewing transitions) and the readers that go through
// its records: item names, drinking and the brewing stands of the world step.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "crafting/CraftingTables.hpp"
#include "crafting/PotionRecord.hpp"
#include "crafting/PotionTable.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Json.hpp"
#include "src/world/FakeWorld.hpp"
#include "src/world/WorldStepFixture.hpp"
#include "world/EffectRecord.hpp"
#include "world/World.hpp"

namespace potion_table_test {

using quorant::Dyn;
using varnel::PotionRecord;
using varnel::PotionTable;

// An item value [type, count, 0, extras].
Dyn stack(const char* type, int32_t count = 1, Dyn extras = Dyn::record()) {
  // A default argument is evaluated on each call, so stacks made without extras each get a record
  // of their own and never share one.
  return Dyn::array({Dyn(type), Dyn(count), Dyn(0), std::move(extras)});
}

// Each call fills a new CraftingTables, so a test may change the table it gets without touching
// the one another test compares against.
Dyn builtTable() {
  varnel::CraftingTables tables;
  tables.initPotionData();
  return tables.potionData;
}

// The order matters, since the list is compared with the table's keys one by one. The last
// character matters too: an id ending in '+' or '2' is taken as a form of the id before that
// character, which must also be listed.
const std::vector<std::string> IDS{
    "empty",          "water",           "awkward",      "nightvision",  "nightvision+",  "invisibility",
    "invisibility+",  "fireresistance",  "fireresistance+", "leaping",   "leaping+",      "leaping2",
    "slowness",       "slowness+",       "swiftness",    "swiftness+",   "swiftness2",    "waterbreathing",
    "waterbreathing+", "healing",        "healing2",     "harming",      "harming2",      "poison",
    "poison+",        "poison2",         "regeneration", "regeneration+", "regeneration2", "strength",
    "strength+",      "strength2",       "weakness",     "weakness+",    "mundane",       "thick"};

TEST(PotionTable, HoldsThe36PotionsInTableOrderWithTheirChainEnds) {
  Dyn table = builtTable();
  // An ASSERT, because the lookups below would mean little if an id were missing or out of place.
  ASSERT_EQ(table.keys(), IDS);
  // Potions that brew into nothing further. A longer or stronger form is not always an end:
  // poison2 is left out because it still turns into harming2.
  const std::set<std::string> chainEnds{"empty",         "mundane",       "thick",     "invisibility+", "fireresistance+",
                                        "leaping2",      "slowness+",     "swiftness2", "waterbreathing+", "harming2",
                                        "poison+",       "regeneration+", "regeneration2", "strength+", "strength2",
                                        "weakness+"};
  const std::set<std::string> instant{"healing", "healing2", "harming", "harming2"};
  const std::set<std::string> noEffect{"empty", "water", "awkward", "mundane", "thick"};
  for (const std::string& id : IDS) {
    PotionRecord potion(table.get(id));
    ASSERT_TRUE(potion.exists()) << id;
    // The recipes record must be there even when a potion has no transitions; a chain end holds an
    // empty record, not a missing field.
    ASSERT_TRUE(potion.value().get(PotionRecord::RECIPES).isKeyed()) << id;
    // Comparing two booleans checks both directions: a listed end with a transition fails, and so
    // does an unlisted potion without one.
    EXPECT_EQ(potion.recipes().size() == 0, chainEnds.count(id) == 1) << id;
    for (const std::string& ingredient : potion.recipes().keys()) {
      Dyn to = potion.resultOf(ingredient);
      // Every transition must lead to an id of the table, otherwise a brewed bottle would carry a
      // type with no record behind it.
      EXPECT_TRUE(to.isString() && table.has(to.asString())) << id << " + " << ingredient;
    }
    // A potion without an effect has no effects field at all, so readers have to cope with its
    // absence and not just with an empty list.
    EXPECT_EQ(potion.value().has(PotionRecord::EFFECTS), noEffect.count(id) == 0) << id;
    if (noEffect.count(id)) continue;
    ASSERT_EQ(potion.effects().size(), 1u) << id;
    Dyn effect = potion.effects().get(0);
    // An instant effect holds only type and level; the others add duration, which makes three
    // keys.
    EXPECT_EQ(effect.keys().size(), instant.count(id) ? 2u : 3u) << id;
    EXPECT_EQ(effect.has(varnel::EffectSpec::DURATION), instant.count(id) == 0) << id;
    EXPECT_TRUE(effect.get(varnel::EffectSpec::LEVEL).isInt()) << id;
  }
  // The fields in the order they are set, effects and durations as the table gives them.
  EXPECT_EQ(table.get("swiftness").keys(), (std::vector<std::string>{"name", "r", "g", "b", "effects", "recipes"}));
  EXPECT_EQ(table.get("water").keys(), (std::vector<std::string>{"name", "r", "g", "b", "recipes"}));
  EXPECT_EQ(table.get("healing").get("effects").get(0).keys(), (std::vector<std::string>{"type", "level"}));
  EXPECT_EQ(table.get("water").get("recipes").keys(),
            (std::vector<std::string>{"nw", "se", "bp", "gt", "rfoot", "gmels", "sugar", "magmac", "rsd", "yellowdust",
                                      "fse"}));
  Dyn slow = table.get("slowness+").get("effects").get(0);
  EXPECT_EQ(slow.get("type").asString(), "slowness");
  EXPECT_EQ(slow.get("duration").asInt(), 240);
  EXPECT_EQ(table.get("poison2").get("effects").get(0).get("level").asInt(), 2);
  // The weakness potions' green and blue stay as stored; whole channels are whole numbers.
  EXPECT_TRUE(table.get("weakness").get("g").deepEquals(Dyn(3)));
  EXPECT_TRUE(table.get("weakness+").get("b").deepEquals(Dyn(4)));
  EXPECT_TRUE(table.get("strength").get("g").deepEquals(Dyn(0)));
  EXPECT_TRUE(table.get("water").get("g").deepEquals(Dyn(0.8)));
}

TEST(PotionTable, LongerAndStrongerFormsFollowTheBaseNameAndColour) {
  Dyn table = builtTable();
  int forms = 0;
  for (const std::string& id : IDS) {
    char last = id.back();
    // No base id ends in '+' or '2', so the last character alone tells a form from a base potion.
    if (last != '+' && last != '2') continue;
    ++forms;
    PotionRecord base(table.get(id.substr(0, id.size() - 1)));
    PotionRecord form(table.get(id));
    ASSERT_TRUE(base.exists()) << id;
    // For example weakness+ loses its last character to find weakness, and "Weakness Potion" with
    // " +" appended gives "Weakness Potion +"; healing2 gives "Healing Potion II".
    EXPECT_EQ(form.nameValue().asString(), base.nameValue().asString() + (last == '+' ? " +" : " II")) << id;
    EXPECT_TRUE(form.rgb().deepEquals(base.rgb())) << id;
    EXPECT_EQ(form.effects().get(0).get("type").asString(), base.effects().get(0).get("type").asString()) << id;
  }
  // The 11 ids in '+' and the 7 in '2'. The count keeps the test from passing because the loop
  // skipped forms.
  EXPECT_EQ(forms, 18);
}

// Walks the transitions outwards from water, with reached holding the ids found so far and open
// those whose recipes are still to be followed.
TEST(PotionTable, EveryPotionButTheEmptyBottleBrewsFromWater) {
  Dyn table = builtTable();
  std::set<std::string> reached{"water"};
  std::vector<std::string> open{"water"};
  while (!open.empty()) {
    std::string id = open.back();
    open.pop_back();
    Dyn recipes = PotionRecord(table.get(id)).recipes();
    // insert reports true only for an id seen for the first time, so each potion is opened once
    // and the walk ends even if transitions form a loop.
    for (const std::string& ingredient : recipes.keys())
      if (reached.insert(recipes.get(ingredient).asString()).second) open.push_back(recipes.get(ingredient).asString());
  }
  std::set<std::string> expected(IDS.begin(), IDS.end());
  expected.erase("empty");
  // Equality also proves that no transition leads to the empty bottle, not only that the other 35
  // are reached.
  EXPECT_EQ(reached, expected);
  // Every ingredient of a transition is a brewing ingredient of the block table.
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  for (const std::string& id : IDS)
    for (const std::string& ingredient : PotionRecord(table.get(id)).recipes().keys())
      EXPECT_TRUE(varnel::BlockData::get(ingredient, varnel::BlockProp::BREW_INGREDIENT).truthy()) << ingredient;
  // The block data is reached through static calls and would outlast the test. The checks above
  // are EXPECTs, which do not return early, so this line runs even after a mismatch.
  varnel::BlockData::reset();
}

TEST(PotionTable, ASecondFillReplacesEveryRecordWithAnEqualFreshOne) {
  Dyn table = builtTable();
  // These handles keep the old record and its effects list alive, so that identity can be compared
  // after the refill.
  Dyn before = table.get("healing");
  Dyn effectsBefore = before.get("effects");
  // Writes into the shared record, so before sees the new name as well; only a record built anew
  // can bring the old name back.
  table.get("healing").set("name", Dyn("Changed"));
  PotionTable::fill(table);
  EXPECT_EQ(table.keys(), IDS);
  EXPECT_FALSE(table.get("healing").same(before));
  EXPECT_FALSE(table.get("healing").get("effects").same(effectsBefore));
  EXPECT_EQ(table.get("healing").get("name").asString(), "Healing Potion");
  EXPECT_TRUE(table.get("awkward").deepEquals(builtTable().get("awkward")));
}

TEST(PotionTable, BrewingTransitions) {
  Dyn table = builtTable();
  auto bottle = [](const char* kind, bool splash = false) {
    Dyn extras = Dyn::record({{"type", Dyn(kind)}});
    if (splash) extras.set("category", Dyn("splash"));
    return stack("potion", 1, extras);
  };
  struct Case {
    Dyn bottle;
    const char* ingredient;
    Dyn extras;  // what the bottle's extras become; null: unchanged
  };
  const Dyn unchanged;
  // Most ingredients look up the bottle's type in the table, so an unknown type stays as it is.
  // The ingredient gp instead adds the splash category and keeps the type, even for an unknown
  // one, but leaves alone a bottle that is already splash, empty or without a type. Other
  // transitions keep the category: a splash poison with rsd becomes a splash poison+.
  const std::vector<Case> cases{
      {bottle("water"), "nw", Dyn::record({{"type", Dyn("awkward")}})},
      {bottle("awkward"), "nw", unchanged},
      {bottle("poison+"), "fse", unchanged},
      {bottle("regeneration"), "fse", unchanged},
      {bottle("poison2"), "fse", Dyn::record({{"type", Dyn("harming2")}})},
      {bottle("poison", true), "rsd", Dyn::record({{"type", Dyn("poison+")}, {"category", Dyn("splash")}})},
      {bottle("mundane"), "gp", Dyn::record({{"type", Dyn("mundane")}, {"category", Dyn("splash")}})},
      {bottle("strength2"), "gp", Dyn::record({{"type", Dyn("strength2")}, {"category", Dyn("splash")}})},
      {bottle("mundane", true), "gp", unchanged},
      {bottle("empty"), "gp", unchanged},
      {stack("potion"), "gp", unchanged},  // the block table's own empty bottle
      {bottle("nosuchpotion"), "nw", unchanged},
      {bottle("nosuchpotion"), "gp", Dyn::record({{"type", Dyn("nosuchpotion")}, {"category", Dyn("splash")}})},
      {stack("air", 0), "gp", unchanged},
      {Dyn(), "gp", unchanged},
  };
  for (const Case& c : cases) {
    std::string label = c.bottle.toString() + " + " + c.ingredient;
    Dyn before = quorant::Helpers::clone(c.bottle);
    PotionTable::Transition change = PotionTable::transition(table, c.bottle, c.ingredient);
    EXPECT_EQ(change.changes(), !c.extras.isNull()) << label;
    // The bottle sits in the middle slot between two empty ones, so canBrew has to look past the
    // first slot and must agree with transition on the same bottle.
    EXPECT_EQ(PotionTable::canBrew(table, Dyn::array({stack("air", 0), c.bottle, stack("air", 0)}), c.ingredient),
              change.changes())
        << label;
    if (!change.changes()) continue;
    // The case is const, but a Dyn is a handle to shared data, so apply changes the bottle's
    // extras in place and the next line reads them back.
    PotionTable::apply(change, c.bottle);
    EXPECT_TRUE(c.bottle.get(3).deepEquals(c.extras)) << label << " gave " << c.bottle.toString();
    EXPECT_EQ(c.bottle.get(0).asString(), "potion") << label;
  }
  EXPECT_FALSE(PotionTable::canBrew(table, Dyn(), "gp"));
}

// The readers of the table: item names, drinking, the brewing stands.
// The rules-only world screen starts without the table; the full one builds it on construction.
class PotionReadersTest : public varnel_test::WorldStepTest {
 protected:
  void SetUp() override {
    WorldStepTest::SetUp();
    // Runs after the base set-up and before each test body, so names and brewing find the potion
    // records.
    game->initPotionData();
  }
};

TEST_F(PotionReadersTest, NamesAndTheBrewingStandsReadTheTable) {
  EXPECT_EQ(game->getItemName(stack("potion", 1, Dyn::record({{"type", Dyn("healing")}, {"category", Dyn("splash")}}))),
            "Splash Healing Potion");
  EXPECT_EQ(game->getItemName(stack("potion", 1, Dyn::record({{"type", Dyn("weakness+")}}))), "Weakness Potion +");
  EXPECT_EQ(game->getItemName(stack("potion", 1, Dyn::record({{"type", Dyn("empty")}}))), "Empty Bottle");

  auto bottle = [](const char* kind) { return stack("potion", 1, Dyn::record({{"type", Dyn(kind)}})); };
  // One stand covers three kinds of slot: a bottle that can brew, an empty slot and an empty
  // bottle that must stay as it is.
  Dyn stand = Dyn::record({{"input", stack("nw", 1)},
                           {"fuel", stack("bp", 1)},
                           {"output", Dyn::array({bottle("water"), stack("air", 0), bottle("empty")})},
                           {"brewTimer", Dyn(0)},
                           {"fuelUsed", Dyn(0)}});
  world->toBrew.set(7, 7, stand);
  // Twenty runs are enough to finish one brew. The test keeps its handle to the stand and reads
  // the result through it.
  for (int i = 0; i < 20; ++i) game->worldStep.runBrewingStands();
  Dyn out = stand.get("output");
  EXPECT_EQ(out.get(0).get(3).get("type").asString(), "awkward");
  // awkward has no effects in the table, so the brewed bottle gets no effects field either.
  EXPECT_FALSE(out.get(0).get(3).has("effects"));
  EXPECT_EQ(out.get(2).get(3).get("type").asString(), "empty");
  EXPECT_FALSE(world->achieve.get(43).truthy());

  // Only the input is renewed; the fuel put in at the start also carries the second brew, from
  // awkward to regeneration.
  stand.set("input", stack("gt", 1));
  for (int i = 0; i < 20; ++i) game->worldStep.runBrewingStands();
  Dyn brewed = out.get(0).get(3);
  EXPECT_EQ(brewed.get("type").asString(), "regeneration");
  Dyn tableEffects = game->tables.potionData.get("regeneration").get("effects");
  // Equal text shows equal contents, while same compares identity: a bottle sharing the table's
  // list would let a change to one bottle alter every later potion of that type.
  EXPECT_EQ(quorant::Json::stringify(brewed.get("effects")), quorant::Json::stringify(tableEffects));
  EXPECT_FALSE(brewed.get("effects").same(tableEffects)) << "the bottle's own copy";
  // The flag was still unset after the awkward brew and is set once a potion with an effect comes
  // out.
  EXPECT_TRUE(world->achieve.get(43).truthy());
}

class PotionDrinkingTest : public varnel_test::RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    game.initPotionData();
  }
};

TEST_F(PotionDrinkingTest, APotionWithoutItsOwnEffectsGivesTheTables) {
  // The bottle names only its type, so the effect, its 180 duration and its level 1 have to come
  // from the swiftness record. The effect is called speed, not by the potion's id.
  hold(stack("potion", 1, Dyn::record({{"type", Dyn("swiftness")}})));
  game.itemUse.useItem();
  ASSERT_EQ(world.effects.size(), 1u);
  EXPECT_EQ(world.effects[0].name, "speed");
  EXPECT_EQ(world.effects[0].duration, 180);
  EXPECT_EQ(world.effects[0].level, 1);

  // Cleared first, so that an effect left from the swiftness potion cannot be mistaken for one
  // given by mundane.
  world.effects.clear();
  hold(stack("potion", 1, Dyn::record({{"type", Dyn("mundane")}})));
  game.itemUse.useItem();
  EXPECT_TRUE(world.effects.empty()) << "a potion without an effect";
}

}  // namespace potion_table_test
