/*
 * Handles the console commands that change the state of play: difficulty, game mode, game rules,
 * explosions and enchantments. Words are matched against the constant tables or the enchantment
 * names, and a word that matches nothing gets a reply and leaves the state as it was. Results go
 * to the world's fields or to the game object. Refusals go through in.reply() or
 * Console::newLine(), while successes mostly go through in.confirm().
 */
#include "console/GameStateCommands.hpp"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "console/CommandInput.hpp"
#include "console/CommandWords.hpp"
#include "contract/GameShared.hpp"
#include "items/Enchantments.hpp"
#include "items/ItemView.hpp"
#include "quorant/Text.hpp"
#include "ui/Console.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_state_commands_detail {

struct Choice {
  std::array<std::string_view, 3> words;
  std::string_view value;
};

constexpr std::array<Choice, 4> DIFFICULTIES = {{
    {{"peaceful", "p", "0"}, "peaceful"},
    {{"easy", "e", "1"}, "easy"},
    {{"normal", "n", "2"}, "normal"},
    {{"hard", "h", "3"}, "hard"},
}};
// The order matters: gamemode() passes an entry's index to the game as the mode's number, so
// creative must stay at index 1. The digit among an entry's words equals that index. Spectator
// answers to p because s already means survival.
constexpr std::array<Choice, 4> GAMEMODES = {{
    {{"survival", "s", "0"}, "survival"},
    {{"creative", "c", "1"}, "creative"},
    {{"adventure", "a", "2"}, "adventure"},
    {{"spectator", "p", "3"}, "spectator"},
}};

// The index of the choice a word names, or none.
template <size_t N>
std::optional<size_t> choose(const std::array<Choice, N>& choices, std::string_view word) {
  // Matches whole words with exact case; an empty or longer word finds nothing.
  for (size_t i = 0; i < N; ++i)
    for (std::string_view w : choices[i].words)
      if (w == word) return i;
  return std::nullopt;
}

struct RuleReplies {
  std::string_view rule;
  std::string_view onTrue;
  std::string_view onFalse;
};
constexpr std::array<RuleReplies, 7> RULES = {{
    {"keepinventory", "[INFO] Inventory will be kept upon death (not default).",
     "[INFO] Inventory will be dropped upon death (default)."},
    {"mobgriefing", "[INFO] Mobs will be able to change blocks (default).",
     "[INFO] Mobs will not be able to change blocks (not default)."},
    {"dodaylightcycle", "[INFO] The daylight cycle will continue (default).",
     "[INFO] The daylight cycle will stop (not default)."},
    {"dofiretick", "[INFO] Fire will spread and be naturally put out (default).",
     "[INFO] Fire will not spread and not be naturally put out (not default)."},
    {"passivemobs", "[INFO] Passive mobs will spawn (default).", "[INFO] Passive mobs will not spawn (not default)."},
    {"domobloot", "[INFO] Mobs will drop items (default).", "[INFO] Mobs will not drop items (not default)."},
    {"sendcommandfeedback", "[INFO] Commands will return feedback (default).",
     "[INFO] Commands will not return feedback (not default)."},
}};
constexpr std::string_view GAMERULE_USAGE =
    "[INFO] gamerule <keepinventory|dodaylightcycle|dofiretick|domobloot|mobgriefing|sendcommandfeedback> value";
constexpr int32_t GAMERULE_USAGE_INDENT = 7;
constexpr std::string_view EXPLODE_USAGE = "[INFO] explode size [[~]x [~]y]";
constexpr std::string_view ALREADY_ENCHANTED = "[INFO] enchantment is already on the item.";
// The level digits of the enchantment keys: a same-kind search from a + b goes down from 18.
constexpr int32_t MAX_LEVEL_SUM = 18;

std::string withoutSpaces(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

// The level digit a key ends in; none for a key that ends in anything else.
std::optional<int32_t> levelOf(std::string_view key) {
  // Only the last character is read, so a level is 0 to 9 and a key ending in 12 would give 2.
  if (key.empty() || key.back() < '0' || key.back() > '9') return std::nullopt;
  return key.back() - '0';
}

}  // namespace game_state_commands_detail

void GameStateCommands::difficulty(CommandInput& in) {
  using namespace game_state_commands_detail;
  std::optional<size_t> chosen = choose(DIFFICULTIES, in.word(1));
  if (!in.has(1) || !chosen) {
    in.reply("[INFO] difficulty <peaceful|easy|normal|hard>");
    return;
  }
  in.world.difficulty = std::string(DIFFICULTIES[*chosen].value);
  // Each accepted difficulty also turns flying off, even when the difficulty stays the same.
  in.world.fly = false;
  in.confirm(quorant::cat("[INFO] Difficulty is now set to ", DIFFICULTIES[*chosen].value, "."));
}

void GameStateCommands::gamemode(CommandInput& in) {
  using namespace game_state_commands_detail;
  std::optional<size_t> chosen = choose(GAMEMODES, in.word(1));
  if (!in.has(1) || !chosen) {
    in.reply("[INFO] gamemode <survival|creative|adventure|spectator>");
    return;
  }
  in.game.setGamemode(static_cast<int32_t>(*chosen));
  in.confirm(quorant::cat("[INFO] You are now in ", GAMEMODES[*chosen].value, " mode."));
}

// Needs exactly a rule and a value besides the command word. Both are checked before the rule is
// stored, so a bad value leaves the earlier setting.
void GameStateCommands::gamerule(CommandInput& in) {
  using namespace game_state_commands_detail;
  if (in.count() != 3) {
    Console::newLine(GAMERULE_USAGE, GAMERULE_USAGE_INDENT);
    return;
  }
  const RuleReplies* rule = nullptr;
  for (const RuleReplies& r : RULES)
    if (r.rule == in.word(1)) rule = &r;
  if (!rule) {
    in.reply("[INFO] Unknown game rule.");
    Console::newLine(GAMERULE_USAGE, GAMERULE_USAGE_INDENT);
    return;
  }
  const std::string& value = in.word(2);
  if (value != "true" && value != "1" && value != "false" && value != "0") {
    in.reply("[INFO] Unknown game rule value. <true|false> expected.");
    return;
  }
  const bool on = value == "true" || value == "1";
  // Stored under the table's lower-case spelling, the form getGameRule() compares names in, and as
  // a boolean whether the player typed true or 1.
  in.world.gameRules.set(rule->rule, Dyn(on));
  // Turning feedback on says so even while it was off.
  if (on && rule->rule == "sendcommandfeedback")
    in.reply(rule->onTrue);
  else
    in.confirm(on ? rule->onTrue : rule->onFalse);
}

void GameStateCommands::explode(CommandInput& in) {
  using namespace game_state_commands_detail;
  const std::optional<double> size = CommandWords::number(in.word(1));
  if (!in.has(1) || !size) {
    in.reply(EXPLODE_USAGE);
    return;
  }
  // Written so that NaN fails too.
  if (!(*size >= 1 && *size <= MAX_EXPLOSION)) {
    in.reply("[INFO] Explosion size must be a number from 1 to 10.");
    return;
  }
  // The count includes the command word: 2 means a size alone, which explodes at the world's own
  // position, and 4 adds both coordinates. A lone x makes 3 and gets the usage line.
  if (in.count() == 2) {
    // worldY is negated to get the row; the coordinates of the other branch are used with their
    // sign as given.
    in.game.explode(CellCoords::floor(in.world.worldX), CellCoords::floor(-in.world.worldY), *size, false);
  } else if (in.count() == 4) {
    const std::optional<quorant::Point> at = in.place(2);
    if (!at) {
      in.reply("[INFO] X and Y should be numbers.");
      in.reply(EXPLODE_USAGE);
      return;
    }
    in.game.explode(CellCoords::floor(at->x), CellCoords::floor(at->y), *size, false);
  } else {
    in.reply(EXPLODE_USAGE);
  }
}

// Finds the key for the typed name, then looks on the selected item for an enchantment of the same
// kind, meaning the same key without its last character. If there is one, the two levels are
// combined into a higher one where possible; if not, the key is added as it is.
void GameStateCommands::enchant(CommandInput& in) {
  using namespace game_state_commands_detail;
  if (in.count() < 2) {
    in.reply("[INFO] enchant enchantment_id");
    return;
  }
  const std::string& wanted = in.word(1);
  const Dyn& names = enchantments::names();
  std::optional<std::string> key;
  for (const std::string& k : names.keys()) {
    // A key or a display name without its spaces will do. Both are lowered but wanted is not, so
    // it has to arrive in lower case. The first match wins.
    if (CommandWords::lower(k) == wanted || CommandWords::lower(withoutSpaces(names.get(k).toString())) == wanted) {
      key = k;
      break;
    }
  }
  if (!key) {
    in.reply(quorant::cat("[INFO] \"", wanted, "\" is not a proper enchantment."));
    return;
  }
  World& world = in.world;
  const int32_t slot = world.selectedInventoryItem;
  // Extras that are no record (an old save) give way to a new one.
  Dyn extras = ItemView(world.inventoryItem(slot)).extrasRecord();
  if (extras.isNull()) {
    extras = Dyn::record();
    // The new record is given to the item before it has any fields; the later extras.set() reaches
    // the item only because both share the content.
    ItemView(world.inventoryItem(slot)).setExtras(extras);
  }
  const std::string base = key->substr(0, key->size() - 1);
  for (const std::string& field : extras.keys()) {
    if (field.empty() || std::string_view(field).substr(0, field.size() - 1) != base) continue;
    const std::optional<int32_t> a = levelOf(field);
    const std::optional<int32_t> b = levelOf(*key);
    std::optional<int32_t> level;
    if (a && b) {
      const int32_t n = *a + *b;  // at most MAX_LEVEL_SUM
      // Starts at the sum and goes down to the first level that has a name. Two of level 2 start
      // at 4, and if names stop at 3 the result is 3. The first half of the condition lets a sum
      // of 0 be tried once.
      for (int32_t l = n; l == n || l >= 1; --l) {
        if (names.has(quorant::cat(base, l))) {
          level = l;
          break;
        }
      }
    }
    // A result no higher than the present level changes nothing: with level 3 as the top, adding 1
    // to 3 finds 3 again. Reading *a is valid here, since level is set only when both digits were
    // found.
    if (!level || *level <= *a) {
      in.reply(ALREADY_ENCHANTED);
      return;
    }
    const std::string upgraded = quorant::cat(base, *level);
    in.reply(quorant::cat("[INFO] ", names.get(upgraded).toString(), " added to selected item"));
    // The old key is removed so that the item holds one level of the kind, and the return ends the
    // walk over the keys just changed.
    extras.remove(field);
    extras.set(upgraded, Dyn(ItemExtra::ENCHANTED));
    return;
  }
  // Reached only when no enchantment of this kind was found. A plain book must change its type as
  // well as its extras; other items keep their type.
  if (world.get_selectedInventoryItemType() == "book") world.setInventoryItemType(slot, "ebook");
  extras.set(*key, Dyn(ItemExtra::ENCHANTED));
  in.confirm(quorant::cat("[INFO] ", names.get(*key).toString(), " added to selected item"));
  in.game.updateSelectedInventoryItemStuff();
}

}  // namespace varnel
