// The enchantments each category can take, the uniform pick, and the enchanting pass.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "inventory/Inventory.hpp"
#include "src/world/FakeWorld.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;

class EnchantingTest : public varnel_test::RulesTest {
 protected:
  std::vector<std::string> enchantmentsOf(const Dyn& extras) {
    std::vector<std::string> out;
    for (const std::string& k : extras.keys())
      if (extras.get(k).asString() == "enchant") out.push_back(k);
    return out;
  }
  int32_t minLevel(const std::string& category, const std::string& id) {
    return Game::enchantTypes.get(category).get(id).asInt();
  }
};

TEST_F(EnchantingTest, TheTable) {
  struct Case {
    const char* category;
    size_t ids;
    const char* first;
    std::map<std::string, int32_t> levels;
  };
  const std::vector<Case> cases{
      {"Caps", 22, "unbreaking1", {{"protection2", 5}, {"aguaAffinity", 10}, {"respiration3", 18}}},
      {"Shirts", 21, "unbreaking1", {{"thorns1", 9}}},
      {"Pants", 18, "unbreaking1", {{"protectionProjectile3", 17}}},
      {"Shoes", 26, "unbreaking1", {{"protection2", 7}, {"frostWalker2", 29}, {"depthStrider1", 14}}},
      {"Swords", 22, "unbreaking1", {{"sharpness4", 27}, {"fireAspect", 20}, {"looting3", 25}}},
      {"Axes", 28, "unbreaking1", {{"silkTouch", 23}, {"fortune3", 38}, {"smite1", 2}}},
      {"Pickaxes", 10, "unbreaking1", {{"silkTouch", 14}, {"fortune1", 15}, {"efficiency2", 20}}},
      {"Shovels", 10, "unbreaking1", {{"fortune3", 19}}},
      {"Hoes", 4, "unbreaking1", {{"unbreaking4", 20}}},
      {"Shears", 7, "unbreaking1", {{"silkTouch", 14}}},
      {"FishingRods", 10, "luckOfTheSea1", {{"lure1", 4}, {"unbreaking1", 1}}},
      {"FlintAndSteel", 4, "unbreaking1", {}},
      {"CarrotOnStick", 4, "unbreaking1", {}},
      {"Bows", 11, "unbreaking1", {{"power3", 26}, {"punch2", 20}, {"flame", 20}, {"infinity", 20}}},
      {"Balloons", 4, "unbreaking1", {{"unbreaking2", 3}, {"unbreaking4", 10}}},
  };
  std::set<std::string> all;
  EXPECT_EQ(Game::enchantTypes.size(), cases.size());
  for (const Case& c : cases) {
    Dyn table = Game::enchantTypes.get(c.category);
    ASSERT_EQ(table.size(), c.ids) << c.category;
    EXPECT_EQ(table.keys().front(), c.first) << c.category;
    for (const auto& [id, level] : c.levels) EXPECT_EQ(minLevel(c.category, id), level) << c.category << " " << id;
    for (const std::string& id : table.keys()) all.insert(id);
  }
  EXPECT_EQ(all.size(), 70u);
  Game g(world);
  EXPECT_EQ(g.tables.enchantBookTypesList.size(), 10u);
  EXPECT_EQ(g.tables.enchantBookTypesList.get(9).asString(), "Bows");
}

TEST_F(EnchantingTest, AnEvenPickInOneWalk) {
  Dyn r = Dyn::record({{"a", Dyn(1)}, {"b", Dyn(1)}, {"c", Dyn(1)}});
  // The k-th key replaces the choice when its draw is below 1 / k.
  varnel_test::scriptRandom({0.9, 0.4, 0.5});
  EXPECT_EQ(Game::pickRandomEnchant(r), "b");
  varnel_test::scriptRandom({0.9, 0.6, 0.3});
  EXPECT_EQ(Game::pickRandomEnchant(r), "c");
  varnel_test::scriptRandom({0.0, 0.9, 0.9});
  EXPECT_EQ(Game::pickRandomEnchant(r), "a");
  varnel_test::scriptRandom({});
  EXPECT_EQ(Game::pickRandomEnchant(Dyn::record()), "");
}

TEST_F(EnchantingTest, AScriptedPass) {
  // Pickaxes hold unbreaking1-4 (1, 5, 13, 20), efficiency1-2 (7, 20), silkTouch (14) and
  // fortune1-3, in this order. A pick draws once per key; 0.99 keeps the choice from the second
  // key on and 0.0 takes the key, so these draws make a pick land on the key at `index`.
  std::vector<double> script;
  auto pick = [&script](int index) {
    for (int k = 0; k < 10; ++k) script.push_back(k == 0 || k == index ? 0.0 : 0.99);
  };
  // Budget 10. Pass 1: unbreaking2 (5) is beaten by efficiency1 (7); unbreaking1 (1) is lower and
  // unbreaking3 (13) too dear. Budget left: 3.
  for (int index : {1, 4, 0, 2, 2, 2}) pick(index);
  // Pass 2: unbreaking1 fits, unbreaking2 does not. Budget left: 2.
  for (int index : {0, 1, 1, 1, 1, 1}) pick(index);
  // Passes 3 to 16: unbreaking1 again, but its family is taken.
  for (int i = 0; i < 14 * 6; ++i) pick(0);
  varnel_test::scriptRandom(script);
  Dyn extras = Dyn::record({{"nameChange", Dyn("Digger")}});
  world.experience = 250;
  game.enchant("WoodenPickaxe", extras, Dyn(10), Dyn(true));
  EXPECT_EQ(enchantmentsOf(extras), (std::vector<std::string>{"efficiency1", "unbreaking1"}));
  EXPECT_EQ(extras.get("nameChange").asString(), "Digger");
  EXPECT_EQ(world.experience, 0) << "7 and 1 levels cost 800 points, never below 0";
}

TEST_F(EnchantingTest, PassesFromASeededSource) {
  struct Case {
    const char* type;
    int budget;
  };
  const std::vector<Case> cases{{"WoodenPickaxe", 30}, {"DiamondShoes", 40}, {"WoodenSword", 3},
                                {"WoodenHoe", 30},     {"ebook", 30},        {"bl", 12}};
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      quorant::Random::reset(seed);
      Dyn extras = Dyn::record();
      game.enchant(c.type, extras, Dyn(c.budget));
      std::vector<std::string> got = enchantmentsOf(extras);
      std::set<std::string> families;
      int spent = 0;
      std::string category = varnel::BlockData::get(c.type, varnel::BlockProp::ENCHANT_TYPE).asString();
      bool silk = false, fortune = false, frost = false, depth = false;
      for (const std::string& id : got) {
        EXPECT_TRUE(families.insert(id.substr(0, id.size() - 1)).second) << c.type << " twice the family of " << id;
        if (category != "Random") spent += minLevel(category, id);
        silk |= id == "silkTouch";
        fortune |= id.starts_with("fortune");
        frost |= id.starts_with("frostWalker");
        depth |= id.starts_with("depthStrider");
      }
      if (category != "Random") {
        EXPECT_LE(spent, c.budget) << c.type << " seed " << seed;
      }
      EXPECT_FALSE(silk && fortune) << c.type << " seed " << seed;
      EXPECT_FALSE(frost && depth) << c.type << " seed " << seed;
      if (std::string(c.type) == "WoodenHoe") {
        EXPECT_EQ(got.size(), 1u) << "only one unbreaking level";
      }
      if (std::string(c.type) == "WoodenSword") {
        EXPECT_LE(got.size(), 2u);
      }
    }
  }
}

TEST_F(EnchantingTest, NothingWithoutBudgetOrCategory) {
  varnel_test::scriptRandom({});  // no draws at all
  Dyn extras = Dyn::record();
  game.enchant("WoodenPickaxe", extras, Dyn(0));
  game.enchant("WoodenPickaxe", extras, Dyn());
  game.enchant("r", extras, Dyn(30));
  EXPECT_EQ(extras.size(), 0u);
  game.enchant("r", Dyn(), Dyn(30));  // no extras record: nothing to write into
}

TEST_F(EnchantingTest, EnchantmentTestsOfTheAnvilAndTheTable) {
  EXPECT_TRUE(Game::hasEnchantment(Dyn::record({{"type", Dyn("x")}, {"fortune2", Dyn("enchant")}})));
  EXPECT_FALSE(Game::hasEnchantment(Dyn::record({{"nameChange", Dyn("a")}, {"type", Dyn("b")}})));
  EXPECT_FALSE(Game::hasEnchantment(Dyn::record()));
  EXPECT_FALSE(Game::hasEnchantment(Dyn()));

  EXPECT_TRUE(Game::enchantFitsKind("WoodenSword", "sharpness1"));
  EXPECT_FALSE(Game::enchantFitsKind("WoodenSword", "efficiency1"));
  EXPECT_TRUE(Game::enchantFitsKind("ebook", "efficiency1")) << "a book takes anything";
  EXPECT_TRUE(Game::enchantFitsKind("r", "power1")) << "so does a kind without a category";
}

TEST_F(EnchantingTest, EveryEnchantmentHasOneName) {
  std::set<std::string> inCategories;
  for (const std::string& category : Game::enchantTypes.keys())
    for (const std::string& id : Game::enchantTypes.get(category).keys()) inCategories.insert(id);
  std::set<std::string> named;
  for (const std::string& id : Game::enchantmentNames.keys()) named.insert(id);
  EXPECT_EQ(Game::enchantmentNames.size(), 70u);
  EXPECT_EQ(named, inCategories);
  struct Case {
    const char* id;
    const char* name;
  };
  for (const Case& c : std::vector<Case>{{"luckOfTheSea3", "Luck of the Sea III"},
                                         {"protectionFalling1", "Feather Falling I"},
                                         {"aguaAffinity", "Aqua Affinity"},
                                         {"sharpness2", "Sharpness II"},
                                         {"protectionFire3", "Fire Protection III"},
                                         {"protection5", "Protection V"},
                                         {"unbreaking4", "Unbreaking IV"},
                                         {"silkTouch", "Silk Touch"},
                                         {"baneOfArthropods3", "Bane of Arthropods III"}})
    EXPECT_EQ(Game::enchantmentNames.get(c.id).asString(), c.name) << c.id;
  // In the table's order; other extras keys have no name.
  EXPECT_EQ(Game::enchantmentNames.keys().front(), "unbreaking1");
  EXPECT_EQ(Game::enchantmentNames.keys().back(), "luckOfTheSea3");
  EXPECT_TRUE(Game::enchantmentNames.get("nameChange").isNull());
  EXPECT_TRUE(Game::getStatic("enchantmentNames").same(Game::enchantmentNames));
}

// The inventory screen, counting the offer buttons it is told to take away.
class CountingInventory : public varnel::Inventory {
 public:
  using varnel::Inventory::Inventory;
  std::vector<int32_t> cleared;
  void unArrange(int32_t button) override { cleared.push_back(button); }
};

TEST_F(EnchantingTest, EveryPassWithABudgetClearsTheOffers) {
  varnel::World open;
  auto screen = quorant::makeRef<CountingInventory>(game, open, game.hud.itemNumberTexture);
  game.inventario = screen;
  auto passCount = [&] { return static_cast<int>(screen->cleared.size() / 3); };

  // Hoes take only unbreaking: with budget 1 the first pass takes unbreaking1 and the other 15
  // passes, left with budget 0, clear nothing.
  screen->gotoAndStop("enchant");
  screen->cleared.clear();  // the frame's layout starts with three empty offers
  varnel_test::fixRandom(0.99);  // every pick lands on the first key, unbreaking1
  Dyn extras = Dyn::record();
  game.enchant("WoodenHoe", extras, Dyn(1));
  EXPECT_EQ(passCount(), 1);
  EXPECT_EQ(screen->cleared, (std::vector<int32_t>{0, 1, 2}));

  // Budget 4 on a hoe: unbreaking1 first (3 left); no pick qualifies after that (the family is
  // taken), yet every one of the 16 passes clears the offers.
  screen->cleared.clear();
  extras = Dyn::record();
  game.enchant("WoodenHoe", extras, Dyn(4));
  EXPECT_EQ(passCount(), 16);
  EXPECT_EQ(extras.keys(), (std::vector<std::string>{"unbreaking1"}));

  // Budget 0 clears nothing, and on another frame nothing is cleared.
  screen->cleared.clear();
  game.enchant("WoodenHoe", Dyn::record(), Dyn(0));
  EXPECT_TRUE(screen->cleared.empty());
  screen->gotoAndStop("inventory");
  game.enchant("WoodenHoe", Dyn::record(), Dyn(4));
  EXPECT_TRUE(screen->cleared.empty());
  game.inventario = nullptr;
}

}  // namespace
