// Running a command line: chat or command, the cheats gate, the commands that run whatever the
// cheats say (cheats, cls, seed, help), and the dispatch of the others.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "console/CommandInput.hpp"
#include "console/CommandWords.hpp"
#include "console/EditingCommands.hpp"
#include "console/GameStateCommands.hpp"
#include "console/ItemCommands.hpp"
#include "console/PlayerCommands.hpp"
#include "console/SummonCommand.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "ui/Console.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"

namespace varnel {

namespace game_commands_detail {

constexpr std::string_view NOT_RECOGNISED = "[INFO] Command not recognised. Type /help for a list of commands.";
constexpr std::string_view CHEATS_USAGE = "[INFO] cheats [enable|disable]";
constexpr std::string_view CHEATS_ENABLED = "[INFO] Cheats have been enabled. Enjoy!";
constexpr std::string_view CHEATS_DISABLED = "[INFO] Cheats have been disabled.";
constexpr std::string_view HELP_TOP = "- - - - - - - - - - - - - - - [ Help ]- - - - - - - - - - - - -";
constexpr std::string_view HELP_BOTTOM = "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";
constexpr std::string_view ALL_COMMANDS =
    "Commands: help, gamemode, tp, home, time, weather, give, explode, fill, gamerule, heal, kill, xp, spawnskin, "
    "difficulty, lightning, enchant, clone, setblock, cls, summon, say";
// The list of all commands keeps "Commands: " on its first line and wraps under the first name.
constexpr int32_t ALL_COMMANDS_INDENT = 10;

// The help while no choice is made, and once cheats are off.
constexpr std::array<std::string_view, 7> HELP_NOT_CHOSEN = {
    HELP_TOP,
    "Cheats are currently disabled!",
    "Type 'cheats enable' to enable cheats.",
    "Type 'cheats disable' to permanently disable cheats.",
    "Note: You may not receive achievements if cheats are enabled.",
    "Commands: help, seed, cheats, cls",
    HELP_BOTTOM,
};
constexpr std::array<std::string_view, 5> HELP_CHEATS_OFF = {
    HELP_TOP,
    "Cheats are disabled in this world!",
    "The following commands can still be used:",
    "Commands: help, seed, cls",
    HELP_BOTTOM,
};

// The commands that run once cheats are on, by name.
struct Command {
  std::string_view name;
  void (*run)(CommandInput&);
};
constexpr std::array<Command, 22> COMMANDS = {{
    {"clear", EditingCommands::clear},
    {"clone", EditingCommands::clone},
    {"fill", EditingCommands::fill},
    {"difficulty", GameStateCommands::difficulty},
    {"enchant", GameStateCommands::enchant},
    {"explode", GameStateCommands::explode},
    {"gamemode", GameStateCommands::gamemode},
    {"gamerule", GameStateCommands::gamerule},
    {"give", ItemCommands::give},
    {"setblock", ItemCommands::setblock},
    {"spawnskin", ItemCommands::spawnskin},
    {"heal", PlayerCommands::heal},
    {"home", PlayerCommands::home},
    {"kill", PlayerCommands::kill},
    {"lightning", PlayerCommands::lightning},
    {"resetspawnskins", PlayerCommands::resetspawnskins},
    {"say", PlayerCommands::say},
    {"time", PlayerCommands::time},
    {"tp", PlayerCommands::tp},
    {"weather", PlayerCommands::weather},
    {"xp", PlayerCommands::xp},
    {"summon", SummonCommand::summon},
}};

template <size_t N>
void show(const std::array<std::string_view, N>& lines) {
  for (std::string_view line : lines) Console::newLine(line);
}

}  // namespace game_commands_detail

#if VARNEL_TEST_HOOKS
std::function<void(std::string_view)> GameProbes::commandProbe;
VARNEL_RESET_STATICS([] { Game::commandProbe = nullptr; });
#endif

// Runs one command line typed in the chat frame or stored in a command book: in a multiplayer
// game a line without a leading slash is chat; otherwise its words pass the cheats gate (skipped with `bypassCheats`)
// to the command its first word names. Every outcome is a line on the console.
void Game::interpretCommand(std::string_view line, bool bypassCheats) {
  using namespace game_commands_detail;
#if VARNEL_TEST_HOOKS
  if (commandProbe) commandProbe(line);
#endif
  if (line.starts_with('/') || line.starts_with('\\')) {
    line.remove_prefix(1);
  } else if (isScavenger) {
    ScavengerManager::packetToServer_sendChat(line);
    return;
  }
  const std::string typed = quorant::Helpers::trim(line);
  const std::string lowered = CommandWords::lower(typed);
  const std::vector<std::string> words = CommandWords::split(lowered);
  const std::string command = words.empty() ? std::string() : words[0];
  const std::string argument = words.size() > 1 ? words[1] : std::string();
  // Read once, before the command runs: a command that changes the rule still answers as before.
  const bool feedback = getGameRule("sendcommandfeedback").truthy();

  auto seed = [&] {
    Console::newLine(
        quorant::cat("[INFO] Seed: ", CommandWords::format(world->seed), isScavenger ? " (Scavenger)" : ""));
    if (feedback)
      Console::newLine(isScavenger ? "[INFO] This will generate a different world outside of Scavenger."
                                   : "[INFO] Different game versions may generate different worlds.");
  };

  // Clearing the console and the seed answer whatever the cheats say.
  if (command == "cls") {
    Console::clearAll();
    return;
  }
  if (command == "seed") {
    seed();
    return;
  }
  if (!bypassCheats && !world->cheats.has_value()) {
    if (command != "cheats") {
      show(HELP_NOT_CHOSEN);
    } else if (argument == "enable" || argument == "disable") {
      world->cheats = argument == "enable";
      world->threadedSave();
      Console::newLine(argument == "enable" ? CHEATS_ENABLED : CHEATS_DISABLED);
    } else {
      Console::newLine(CHEATS_USAGE);
    }
  } else if (!bypassCheats && world->cheats != true) {
    // Turning cheats off is for good: "cheats" is not offered here.
    show(HELP_CHEATS_OFF);
  } else if (command == "help") {
    Console::newLine(HELP_TOP);
    Console::newLine(ALL_COMMANDS, ALL_COMMANDS_INDENT);
    Console::newLine(HELP_BOTTOM);
  } else {
    for (const Command& c : COMMANDS) {
      if (c.name == command) {
        CommandInput input(*this, *world, words, typed, lowered, feedback);
        c.run(input);
        return;
      }
    }
    // Also an empty line.
    Console::newLine(NOT_RECOGNISED);
  }
}

// A coordinate word of the player's world: "~" and an offset from the player's column (or, for
// the axis "y", row), or an exact number; NaN when it is none, or lies where no world can be.
double Game::parseCoordinate(const quorant::Dyn& text, std::string_view axis) const {
  if (!text.isString()) return NAN;
  if (axis == "y") return CommandWords::coordinate(text.asString(), -world->worldY, CellCoords::MAX_ROWS);
  return CommandWords::coordinate(text.asString(), world->worldX, CellCoords::MAX_COLUMNS);
}

std::string Game::parseSlashes(std::string_view text) { return CommandWords::parseSlashes(text); }

}  // namespace varnel
