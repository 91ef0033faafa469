// The commands of the world's settings and the held item: difficulty, gamemode, gamerule,
// explode and enchant, on the fixture world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.hpp"
#include "items/ItemView.hpp"
#include "src/console/CommandFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;
using Lines = std::vector<std::string>;

class GameStateCommands : public varnel_test::CommandFixture {
 protected:
  Dyn held() const { return world->inventoryList.get(world->selectedInventoryItem); }
  std::string heldExtras() const { return varnel::ItemView(held()).extras().toString(); }
};

TEST_F(GameStateCommands, DifficultyAndGamemodeTakeTheirNamesLettersAndDigits) {
  world->fly = true;
  EXPECT_EQ(run("difficulty h"), one("[INFO] Difficulty is now set to hard."));
  EXPECT_EQ(world->difficulty, "hard");
  EXPECT_FALSE(world->fly);
  EXPECT_EQ(quietly("difficulty 0"), Lines{});
  EXPECT_EQ(world->difficulty, "peaceful");
  for (const char* line : {"difficulty 4", "difficulty"})
    EXPECT_EQ(run(line), one("[INFO] difficulty <peaceful|easy|normal|hard>")) << line;
  // "p" is spectator here, not peaceful.
  EXPECT_EQ(run("gamemode p"), one("[INFO] You are now in spectator mode."));
  EXPECT_EQ(world->gamemode, 3);
  EXPECT_TRUE(world->fly);
  EXPECT_EQ(run("gamemode Survival"), one("[INFO] You are now in survival mode."));
  EXPECT_EQ(world->gamemode, 0);
  EXPECT_EQ(run("gamemode 5"), one("[INFO] gamemode <survival|creative|adventure|spectator>"));
}

TEST_F(GameStateCommands, GameRulesSetTrueOrFalseAndFeedbackAnswersForItself) {
  const std::string usage =
      "[INFO] gamerule <keepinventory|dodaylightcycle|dofiretick|domobloot|mobgriefing|sendcommandfeedback> value";
  EXPECT_EQ(run("gamerule keepinventory 1"), one("[INFO] Inventory will be kept upon death (not default)."));
  EXPECT_TRUE(same(world->gameRules.get("keepinventory"), Dyn(true)));
  EXPECT_EQ(run("gamerule keepinventory yes"), one("[INFO] Unknown game rule value. <true|false> expected."));
  EXPECT_EQ(run("gamerule foo true"), (Lines{"[INFO] Unknown game rule.", usage}));
  EXPECT_EQ(run("gamerule keepinventory"), one(usage));
  EXPECT_EQ(varnel::Console::messageHistory[0].hangingIndent, 7);
  EXPECT_EQ(run("gamerule passivemobs false"), one("[INFO] Passive mobs will not spawn (not default)."));
  // Turning feedback off still confirms; turning it on confirms while it is off.
  EXPECT_EQ(run("gamerule sendcommandfeedback false"), one("[INFO] Commands will not return feedback (not default)."));
  EXPECT_EQ(run("gamerule domobloot false"), Lines{});
  EXPECT_TRUE(same(world->gameRules.get("domobloot"), Dyn(false)));
  EXPECT_EQ(run("gamerule sendcommandfeedback true"), one("[INFO] Commands will return feedback (default)."));
  EXPECT_EQ(run("gamerule domobloot 1"), one("[INFO] Mobs will drop items (default)."));
}

TEST_F(GameStateCommands, ExplodeChecksItsSizeAndPlace) {
  const std::string usage = "[INFO] explode size [[~]x [~]y]";
  const std::string size = "[INFO] Explosion size must be a number from 1 to 10.";
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"explode", {usage}},         {"explode x", {usage}},
      {"explode 0", {size}},        {"explode 11", {size}},
      {"explode nan", {size}},      {"explode inf", {size}},
      {"explode 3 ~", {usage}},     {"explode 3 ~ abc", {"[INFO] X and Y should be numbers.", usage}},
      {"explode 3 1 2 3", {usage}},
  };
  for (const auto& [line, replies] : cases) EXPECT_EQ(run(line), replies) << line;
  EXPECT_EQ(row(9, 18, 5), "r r r r r");
  // At the player's feet, and at a place: no reply either way.
  EXPECT_EQ(run("explode 2.5"), Lines{});
  EXPECT_EQ(run("explode 1 5 ~-1"), Lines{});
  EXPECT_EQ(world->getFG(5, 9), "air");
}

TEST_F(GameStateCommands, EnchantAddsNewKindsAndRaisesLevels) {
  world->setInventoryItem(0, Game::item("DiamondSword", 1, Dyn(0), Dyn::record({{"sharpness2", Dyn("enchant")}})));
  world->selectedInventoryItem = 0;
  // The levels add up: 1 onto 2 is 3, always reported.
  EXPECT_EQ(quietly("enchant sharpness1"), one("[INFO] Sharpness III added to selected item"));
  EXPECT_EQ(heldExtras(), "{sharpness3: enchant}");
  // Beyond the highest level the search comes down to it: 4 is more than 3.
  EXPECT_EQ(run("enchant sharpness4"), one("[INFO] Sharpness IV added to selected item"));
  EXPECT_EQ(run("enchant sharpness1"), one("[INFO] enchantment is already on the item."));
  // By display name without its spaces, in any case.
  EXPECT_EQ(run("enchant FireAspect"), one("[INFO] Fire Aspect added to selected item"));
  EXPECT_EQ(heldExtras(), "{sharpness4: enchant, fireAspect: enchant}");
  // A kind of one level has none to raise.
  EXPECT_EQ(run("enchant fireaspect"), one("[INFO] enchantment is already on the item."));
  EXPECT_EQ(run("enchant"), one("[INFO] enchant enchantment_id"));
  EXPECT_EQ(run("enchant sharpness9"), one("[INFO] \"sharpness9\" is not a proper enchantment."));

  // A book becomes the enchanted book; extras that are no record (an old save) start anew.
  world->setInventoryItem(1, Dyn::array({Dyn("book"), Dyn(1), Dyn(0), Dyn("junk")}));
  world->selectedInventoryItem = 1;
  EXPECT_EQ(run("enchant sharpness2"), one("[INFO] Sharpness II added to selected item"));
  EXPECT_EQ(varnel::ItemView(held()).type(), "ebook");
  EXPECT_EQ(heldExtras(), "{sharpness2: enchant}");
}

}  // namespace
