// The command line: chat or command, words, the cheats gate and its saves, help, feedback, and
// the shared readings of coordinates, game rules and the say command's escapes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/CommandWords.hpp"
#include "platform/Files.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Unserializer.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "src/app/GameFixture.hpp"
#include "src/scavenger/ScavengerTap.hpp"
#include "ui/Console.hpp"
#include "world/GameRules.hpp"

namespace {

using quorant::Dyn;
using varnel::Console;

// Feeds typed lines to the game's command interpreter and compares the replies left on the
// console, along with the cheats choice, time and saves that a line changes. The fixture fixes the
// seed and taps the multiplayer connection, so chat that leaves the game is seen as well as what
// is printed. Each run empties the console before its line, so replies do not carry over, while
// the world and the tap keep their state through a test and later steps build on earlier ones. The
// remaining tests call the readers of coordinates, rules, words and escapes directly.
const std::vector<std::string> HELP_NOT_CHOSEN = {
    "- - - - - - - - - - - - - - - [ Help ]- - - - - - - - - - - - -",
    "Cheats are currently disabled!",
    "Type 'cheats enable' to enable cheats.",
    "Type 'cheats disable' to permanently disable cheats.",
    "Note: You may not receive achievements if cheats are enabled.",
    "Commands: help, seed, cheats, cls",
    "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -",
};
// Leaves out the cheats command: a world whose cheats are off does not let the player choose
// again, and answers "cheats enable" with these same lines.
const std::vector<std::string> HELP_CHEATS_OFF = {
    "- - - - - - - - - - - - - - - [ Help ]- - - - - - - - - - - - -",
    "Cheats are disabled in this world!",
    "The following commands can still be used:",
    "Commands: help, seed, cls",
    "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -",
};
const std::string NOT_RECOGNISED = "[INFO] Command not recognised. Type /help for a list of commands.";
const std::string SEED = "[INFO] Seed: 4711";
// Follows SEED as a message of its own. With sendcommandfeedback off it is dropped and SEED stays,
// so the two are separate constants.
const std::string SEED_NOTE = "[INFO] Different game versions may generate different worlds.";

class CommandLine : public varnel_test::GameFixture {
 protected:
  // The base set-up comes first because world is used right after it. The seed is fixed so that a
  // reply can be compared whole.
  void SetUp() override {
    GameFixture::SetUp();
    Console::clearAll();
    world->seed = 4711;
    tap = std::make_unique<varnel_test::ScavengerTap>();
  }
  void TearDown() override {
    tap.reset();
    // Writes out pending saves, so that none is left over for a later test.
    quorant::LocalStorage::flushSaves();
    // The hook is set through a static call and would outlive the test that set it, answering
    // renames in later tests.
    platform::Files::setRenameHookForTests(nullptr);
    Console::clearAll();
    GameFixture::TearDown();
  }

  // The lines a command line adds, oldest first.
  std::vector<std::string> run(std::string_view line, bool bypassCheats = false) {
    Console::clearAll();
    // With bypassCheats the line skips the gate for this one call; world->cheats keeps its value.
    game->interpretCommand(line, bypassCheats);
    std::vector<std::string> lines;
    // messageHistory holds the newest message first, so putting each one at the front turns the
    // order round: c, b, a comes out as a, b, c.
    for (const varnel::ConsoleMessage& m : Console::messageHistory) lines.insert(lines.begin(), m.text);
    return lines;
  }

  // The connection the chat lines go to.
  std::unique_ptr<varnel_test::ScavengerTap> tap;
};

TEST_F(CommandLine, LinesPassTheCheatsGateToTheirCommands) {
  struct Case {
    // Empty means the player has not chosen yet. That is a third state with its own help text and
    // its own allowed commands, not another way to say false.
    std::optional<bool> cheats;
    bool scavenger;
    std::string line;
    std::vector<std::string> replies;
  };
  std::vector<std::string> helpWithCheats = {HELP_NOT_CHOSEN.front(),
                                             "Commands: help, gamemode, tp, home, time, weather, give, explode, fill, "
                                             "gamerule, heal, kill, xp, spawnskin, difficulty, lightning, enchant, "
                                             "clone, setblock, cls, summon, say",
                                             HELP_NOT_CHOSEN.back()};
  // The empty line shows where the gate sits: until cheats are on it falls through to the help,
  // and with them on it is an unknown command. A lone slash counts as an empty line, and a
  // backslash serves as a slash.
  const std::vector<Case> cases = {
      // Not chosen: cheats, cls and seed; everything else the help.
      {std::nullopt, false, "help", HELP_NOT_CHOSEN},
      {std::nullopt, false, "", HELP_NOT_CHOSEN},
      {std::nullopt, false, "   ", HELP_NOT_CHOSEN},
      {std::nullopt, false, "/", HELP_NOT_CHOSEN},
      {std::nullopt, false, "give stone", HELP_NOT_CHOSEN},
      {std::nullopt, false, "cheats", {"[INFO] cheats [enable|disable]"}},
      {std::nullopt, false, "cheats maybe", {"[INFO] cheats [enable|disable]"}},
      {std::nullopt, false, "seed", {SEED, SEED_NOTE}},
      {std::nullopt, false, "cls", {}},
      // Off: cls and seed; "cheats" is no longer offered.
      {false, false, "cheats enable", HELP_CHEATS_OFF},
      {false, false, "help", HELP_CHEATS_OFF},
      {false, false, "/SEED", {SEED, SEED_NOTE}},
      // On.
      {true, false, "help", helpWithCheats},
      {true, false, "cheats", {NOT_RECOGNISED}},
      {true, false, "", {NOT_RECOGNISED}},
      {true, false, "  /  ", {NOT_RECOGNISED}},
      {true, false, "frobnicate", {NOT_RECOGNISED}},
      {true, false, "give   stone", {"[INFO] Gave 1 \"Stone\"."}},
      {true, false, "\\seed", {SEED, SEED_NOTE}},
      {true, false, "seed\tx", {NOT_RECOGNISED}},  // a tab is part of the word
      // A multiplayer game: a line without a slash is chat, sent as typed.
      {true, true, "hello", {}},
      {true, true, "/seed", {"[INFO] Seed: 4711 (Scavenger)",
                             "[INFO] This will generate a different world outside of Scavenger."}},
      {true, true, "\\seed", {"[INFO] Seed: 4711 (Scavenger)",
                              "[INFO] This will generate a different world outside of Scavenger."}},
  };
  for (const Case& c : cases) {
    // Both switches are set anew for each row, so a row does not inherit them from the one before.
    world->cheats = c.cheats;
    game->isScavenger = c.scavenger;
    EXPECT_EQ(run(c.line), c.replies) << c.line;
  }
  // One text for the whole table: "hello" goes out with "sc" in front, while "/seed" and "\seed"
  // run as commands and send nothing.
  EXPECT_EQ(tap->texts, std::vector<std::string>{"schello"});
  // The list of all commands wraps under its first name.
  game->isScavenger = false;
  world->cheats = true;
  run("help");
  // Newest first, the three help lines lie as closing rule 0, command list 1 and title 2. The
  // indent of 10 is the length of "Commands: ".
  EXPECT_EQ(Console::messageHistory[1].hangingIndent, 10);
}

// Answers to a question and complaints about a line still appear with the rule off. What goes is
// the seed's second line and the text that confirms a change.
TEST_F(CommandLine, FeedbackOffSilencesOnlyConfirmations) {
  world->gameRules.set("sendcommandfeedback", Dyn(false));
  world->cheats = std::nullopt;
  EXPECT_EQ(run("seed"), std::vector<std::string>{SEED});
  EXPECT_EQ(run("help"), HELP_NOT_CHOSEN);
  EXPECT_EQ(run("cheats"), std::vector<std::string>{"[INFO] cheats [enable|disable]"});
  world->cheats = true;
  EXPECT_EQ(run("nothing"), std::vector<std::string>{NOT_RECOGNISED});
  // Cheats off, but the line comes with the gate skipped.
  world->cheats = false;
  EXPECT_EQ(run("seed", true), std::vector<std::string>{SEED});
  // Starts away from 0, so that reaching 0 proves the command ran although it printed nothing.
  world->tim = 30;
  EXPECT_EQ(run("time set day", true), std::vector<std::string>{});
  EXPECT_EQ(world->tim, 0);
  // The same line without the bypass meets the gate again, so the skip did not switch cheats on.
  EXPECT_EQ(run("time set day"), HELP_CHEATS_OFF);
}

// Either choice is accepted only while none has been made, so the test empties world->cheats by
// hand before each half.
TEST_F(CommandLine, ChoosingCheatsIsOneWayAndSavesAtOnce) {
  open();
  world->saveStorage = quorant::LocalStorage::open("cheats1", "Worlds");
  std::vector<Dyn> saved;
  // A save reaches its final path by a rename, so watching renames shows each finished save. The
  // hook moves the file itself, and the save still ends up in its place.
  platform::Files::setRenameHookForTests([&](const std::string& from, const std::string& to) {
    // Renames to other paths pass uncounted. The content is read at the old path, which must
    // happen before the rename below takes the file away.
    if (to == world->saveStorage->fullPath)
      saved.push_back(quorant::Unserializer::run(platform::Files::readFile(from)).get("data").get("cheats"));
    std::filesystem::rename(from, to);
    return true;
  });
  // Gives all saves since the hook was set, not just the new ones. The flush comes first so that a
  // waiting save has passed the hook before the list is read.
  auto savesSoFar = [&] {
    quorant::LocalStorage::flushSaves();
    std::vector<std::string> out;
    for (const Dyn& v : saved) out.push_back(v.toString());
    return out;
  };

  world->cheats = std::nullopt;
  EXPECT_EQ(run("cheats enable"), std::vector<std::string>{"[INFO] Cheats have been enabled. Enjoy!"});
  EXPECT_EQ(world->cheats, std::optional<bool>(true));
  EXPECT_EQ(savesSoFar(), std::vector<std::string>{"true"});
  EXPECT_EQ(run("cheats disable"), std::vector<std::string>{NOT_RECOGNISED});
  EXPECT_EQ(world->cheats, std::optional<bool>(true));

  world->cheats = std::nullopt;
  EXPECT_EQ(run("CHEATS Disable"), std::vector<std::string>{"[INFO] Cheats have been disabled."});
  EXPECT_EQ(world->cheats, std::optional<bool>(false));
  EXPECT_EQ(run("cheats enable"), HELP_CHEATS_OFF);
  EXPECT_EQ(world->cheats, std::optional<bool>(false));
  // Four commands, two saves: the "disable" after enabling and the "enable" after disabling wrote
  // nothing.
  EXPECT_EQ(savesSoFar(), (std::vector<std::string>{"true", "false"}));
}

// Height counts up while worldY counts down: "~3" at worldY -10 gives 10 + 3 = 13. A plain number
// must be written the way it would print, so "05", "5.0" and "+5" are refused.
TEST_F(CommandLine, CoordinatesAreExactNumbersOrOffsetsFromThePlayer) {
  struct Case {
    std::string word, axis;
    double worldX, worldY;
    double expected;  // NaN: no coordinate
  };
  const double no = NAN;
  // Height 4095 is accepted and 4096 is not; for x, -99999 is accepted and 100000 is not. An
  // offset is judged by where it leads: 10 + 99999 = 100009 is refused.
  const std::vector<Case> cases = {
      {"~", "y", 0, -64.5, 64.5},   {"~2", "x", 10.25, 0, 12.25}, {"~-2", "x", 10, 0, 8},
      {"~3", "y", 0, -10, 13},      {"12", "x", 0, 0, 12},        {"-3", "y", 0, 0, -3},
      {"2.5", "x", 0, 0, 2.5},      {"-99999", "x", 0, 0, -99999}, {"05", "x", 0, 0, no},
      {"5.0", "x", 0, 0, no},       {"+5", "x", 0, 0, no},        {"1e2", "x", 0, 0, no},
      {".5", "x", 0, 0, no},        {"5x", "x", 0, 0, no},        {"~abc", "x", 0, 0, no},
      {"inf", "x", 0, 0, no},       {"~inf", "x", 0, 0, no},      {"nan", "x", 0, 0, no},
      {"100000", "x", 0, 0, no},    {"999999999999999", "x", 0, 0, no}, {"~99999", "x", 10, 0, no},
      {"4096", "y", 0, 0, no},      {"4095", "y", 0, 0, 4095},    {"", "x", 0, 0, no},
  };
  for (const Case& c : cases) {
    world->worldX = c.worldX;
    world->worldY = c.worldY;
    double got = game->parseCoordinate(Dyn(c.word), c.axis);
    // NaN is unequal even to itself, so EXPECT_EQ could not pass for a refused word.
    if (std::isnan(c.expected))
      EXPECT_TRUE(std::isnan(got)) << c.word << " gave " << got;
    else
      EXPECT_EQ(got, c.expected) << c.word;
  }
  EXPECT_TRUE(std::isnan(game->parseCoordinate(Dyn(), "x")));
}

TEST_F(CommandLine, GameRulesStoreTheirDefaultsWhenFirstRead) {
  struct Case {
    std::string name;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"KeepInventory", "false"}, {"mobgriefing", "true"}, {"dodaylightcycle", "true"},     {"dofiretick", "true"},
      {"passivemobs", "true"},    {"domobloot", "true"},   {"sendcommandfeedback", "true"}, {"nosuchrule", "null"},
  };
  world->gameRules = Dyn::map();
  for (const Case& c : cases) EXPECT_EQ(game->getGameRule(c.name).toString(), c.value) << c.name;
  // Eight reads leave seven keys, lowered and in the order of reading: "nosuchrule" has no default
  // and so stores nothing.
  EXPECT_EQ(world->gameRules.keys(), (std::vector<std::string>{"keepinventory", "mobgriefing", "dodaylightcycle",
                                                                "dofiretick", "passivemobs", "domobloot",
                                                                "sendcommandfeedback"}));
  // A stored value stands, also under a name in another case; of two spellings the later counts.
  world->gameRules = Dyn::map({{"doFireTick", Dyn(false)}});
  EXPECT_EQ(game->getGameRule("dofiretick").toString(), "false");
  // No default was added beside the stored name. As the later spelling counts, an added
  // "dofiretick" of true would have overridden the stored false.
  EXPECT_EQ(world->gameRules.keys(), std::vector<std::string>{"doFireTick"});
  world->gameRules.set("DOFIRETICK", Dyn(true));
  EXPECT_EQ(game->getGameRule("doFireTick").toString(), "true");
}

// A reader that keeps where the rule's stored names lie reads what the plain look-up reads
// through every kind of change to the rules, and stores the default as it does.
TEST_F(CommandLine, AKeptRuleReaderReadsAsTheRuleLookUp) {
  // One reader lives through all the steps, so what it remembers from one state of the rules must
  // be found stale in the next.
  varnel::game_rules::RuleReader reader(varnel::game_rules::PASSIVE_MOBS);
  auto same = [&](const char* step) {
    // The reader goes first. After the plain look-up the default would already be stored, and the
    // reader's own storing would go untested.
    const std::string kept = reader.get(*world).toString();
    EXPECT_EQ(kept, game->getGameRule("passivemobs").toString()) << step;
    return kept;
  };
  world->gameRules = Dyn::map();
  EXPECT_EQ(same("no value: the default"), "true");
  EXPECT_EQ(world->gameRules.keys(), std::vector<std::string>{"passivemobs"});
  world->gameRules.set("passivemobs", Dyn(false));
  EXPECT_EQ(same("changed in place"), "false");
  world->gameRules.set("PassiveMobs", Dyn(true));
  EXPECT_EQ(same("a later spelling"), "true");
  // A null under the later spelling does not hide the earlier one, so the false under
  // "passivemobs" counts again.
  world->gameRules.set("PassiveMobs", Dyn());
  EXPECT_EQ(same("the later spelling emptied"), "false");
  world->gameRules.remove("passivemobs");
  same("the first spelling gone");
  world->gameRules = Dyn::map({{"passivemobs", Dyn(false)}});
  EXPECT_EQ(same("the rules replaced"), "false");
  // The first two spellings say false and the third true, so stopping at the names the reader has
  // room for would give the wrong answer.
  world->gameRules = Dyn::map({{"PASSIVEMOBS", Dyn(false)}, {"passiveMobs", Dyn(false)}, {"passivemobs", Dyn(true)}});
  EXPECT_EQ(same("more spellings than the reader keeps"), "true");
  world->gameRules = Dyn();
  same("no rules at all");
}

// Lowering by setting one bit on every character would turn @ (0x40) into ` (0x60), and
// "DoFireTic@" would then answer to "dofiretic`".
TEST_F(CommandLine, GameRuleNamesMatchOnlyWhenTheyLowerAlike) {
  // Only the letters A to Z lower: a name one character off the alphabet's edges is another name.
  world->gameRules = Dyn::map({{"DoFireTic@", Dyn(false)}, {"MOBGRIEFING", Dyn(false)}});
  EXPECT_EQ(game->getGameRule("dofiretic`").toString(), "null");
  EXPECT_EQ(game->getGameRule("dofiretic@").toString(), "false");
  EXPECT_EQ(game->getGameRule("mobGriefing").toString(), "false");
  EXPECT_EQ(game->getGameRule("DOFIRETICK").toString(), "true");
  EXPECT_EQ(world->gameRules.keys(), (std::vector<std::string>{"DoFireTic@", "MOBGRIEFING", "dofiretick"}));
}

TEST(CommandWords, WordsSplitAtSpacesAndTagsKeepTheirCase) {
  using varnel::CommandWords;
  EXPECT_EQ(CommandWords::split("give   stone"), (std::vector<std::string>{"give", "stone"}));
  // A tab does not split, and the outer spaces make no empty words.
  EXPECT_EQ(CommandWords::split(" give\tstone "), std::vector<std::string>{"give\tstone"});
  EXPECT_TRUE(CommandWords::split("").empty());
  const std::string typed = "setblock Ünïcode 5 6 {Name:'Box'}";
  // The tag keeps its capitals although the second text has lost them. The accented letters before
  // the brace would shift its position if lowering changed their length.
  EXPECT_EQ(CommandWords::tagText(typed, CommandWords::lower(typed)), "{Name:'Box'}");
  EXPECT_EQ(CommandWords::tagText("give stone", "give stone"), "");
}

TEST_F(CommandLine, SayEscapes) {
  // A backslash in first place is kept and starts no escape, so "\n" alone stays two characters.
  // Later ones are read in pairs from the left: in "a\\nb" the two backslashes give one, and the n
  // stays a plain letter.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\\nb", "a\nb"}, {"\\x\\y", "\\xy"}, {"ab\\", "ab"}, {"a\\\\b", "a\\b"}, {"a\\\\nb", "a\\nb"},
      {"\\n", "\\n"},    {"", ""},           {"é\\é", "éé"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(varnel::Game::parseSlashes(text), expected) << text;
  // One pass: a long run of escapes takes no search per pair.
  EXPECT_EQ(varnel::Game::parseSlashes("x" + std::string(1 << 20, '\\')), "x" + std::string(1 << 19, '\\'));
}

}  // namespace
