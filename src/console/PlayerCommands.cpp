/*
 * Reads and changes the player's health, position, home and experience, the clock, the weather and
 * the skin cache, and writes say lines to the console. Typed coordinates count y upward but worldY
 * and spawnPoint.y count it downward, so the sign flips whenever a value passes between the two.
 * Number words may come back as NaN, and the range checks are written so that NaN fails them.
 * Moves to typed coordinates also stop the player, end riding and save the world.
 */
#include "console/PlayerCommands.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "console/CommandInput.hpp"
#include "console/CommandWords.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Lightning.hpp"
#include "quorant/Text.hpp"
#include "ui/Console.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace player_commands_detail {

constexpr std::string_view HOME_USAGE = "[INFO] home <get|set [~]x [~]y>";
constexpr std::string_view LIGHTNING_USAGE = "[INFO] lightning [[~]x [~]y]";
constexpr std::string_view TIME_USAGE = "[INFO] time <get|set <t|day|night>>";
constexpr std::string_view TP_USAGE = "[INFO] tp [~]x [~]y";
constexpr std::string_view WEATHER_USAGE = "[INFO] weather <get|set <clear|rain|thunder>>";
constexpr std::string_view XP_USAGE = "[INFO] xp [add] value[L]";
constexpr std::string_view SAY_PREFIX = "[SAY] ";
// The say text starts after "say" and one more character.
constexpr size_t SAY_TEXT_AT = 4;
// Lies halfway through a day of 100 steps; "day" stands for step 0.
constexpr int32_t NIGHT = 50;

// An experience value word: a number of points, or a number of levels followed by "l"; none
// when it is no number of 0 or more (NaN included).
std::optional<double> experienceValue(std::string_view word) {
  // A word ending in "l" is first tried as levels. When that gives nothing usable, the whole word
  // gets a second try as plain points, and the sign check below applies to either result.
  std::optional<double> v;
  if (word.ends_with('l')) {
    std::optional<double> levels = CommandWords::number(word.substr(0, word.size() - 1));
    if (levels && *levels >= 0) v = *levels * PlayerCommands::POINTS_PER_LEVEL;
  }
  if (!v) v = CommandWords::number(word);
  if (!v || !(*v >= 0)) return std::nullopt;
  return v;
}

// Brings a value into 0 to 1000000 before flooring, so even an infinite amount ends at the
// maximum: "20000l" is 2000000 points and becomes 1000000.
int32_t clampedExperience(double v) {
  return CommandWords::saturate(std::floor(std::max(0.0, std::min(PlayerCommands::MAX_EXPERIENCE, v))));
}

}  // namespace player_commands_detail

void PlayerCommands::heal(CommandInput& in) {
  in.world.health = 20;
  in.confirm("[INFO] Health restored.");
}

void PlayerCommands::kill(CommandInput& in) {
  in.world.dead = 1;
  in.confirm("[INFO] O_O");
}

// Has four forms: "home" goes to the saved point, "home get" shows it, "home set" saves the
// current position, and "home set x y" moves the player there and saves that. Other words fall
// through to the usage lines at the end.
void PlayerCommands::home(CommandInput& in) {
  using namespace player_commands_detail;
  World& world = in.world;
  // The bare form needs exactly two words; with more, the coordinates below are read instead.
  if (in.word(1) == "set" && in.count() == 2) {
    world.spawnPoint = quorant::Point(world.worldX, world.worldY);
    world.threadedSave();
    in.confirm("[INFO] Your home position has been set to your current position.");
    return;
  }
  if (in.word(1) == "set") {
    const double x = in.coordinate(2, "x");
    const double y = in.coordinate(3, "y");
    // A coordinate that can't be read is NaN. The command then changes nothing and leaves this
    // branch for the usage lines, without a return.
    if (!std::isnan(x) && !std::isnan(y)) {
      world.xSpeed = 0;
      world.ySpeed = 0;
      world.worldX = x;
      world.worldY = -y;
      world.spawnPoint = quorant::Point(world.worldX, world.worldY);
      world.riding.clear();
      world.threadedSave();
      in.confirm(quorant::cat("[INFO] Your home position has been set to x=", CommandWords::hundredths(x),
                              ", y=", CommandWords::hundredths(y), "."));
      return;
    }
  } else if (in.word(1) == "get") {
    // The home point is stored in the world's own direction, so y is negated to show what the
    // player would type.
    in.reply(quorant::cat("[INFO] Your current home position: x=", CommandWords::hundredths(world.spawnPoint.x),
                          ", y=", CommandWords::hundredths(-world.spawnPoint.y), "."));
    return;
  } else if (in.count() == 1) {
    world.worldX = world.spawnPoint.x;
    world.worldY = world.spawnPoint.y;
    in.confirm("[INFO] Welcome home!");
    return;
  }
  in.reply(HOME_USAGE);
  in.confirm(quorant::cat("[INFO] The middle of the world is at x=", world.worldWidth, "."));
}

// Strikes at a typed position or, without one, at the player. A single coordinate is neither form
// and gets the usage line.
void PlayerCommands::lightning(CommandInput& in) {
  using namespace player_commands_detail;
  if (in.count() > 2) {
    const std::optional<quorant::Point> at = in.place(1);
    if (!at) {
      in.reply("[INFO] Invalid location.");
      in.reply(LIGHTNING_USAGE);
      return;
    }
    in.game.newLightning()->doAt(CellCoords::trunc(at->x), CellCoords::trunc(at->y));
  } else if (in.count() == 1) {
    // worldY is negated because doAt takes y upward, as the typed position above already has it.
    in.game.newLightning()->doAt(CellCoords::floor(in.world.worldX), CellCoords::floor(-in.world.worldY));
  } else {
    in.reply(LIGHTNING_USAGE);
  }
}

// Replaces the cache with an empty map and touches no mob, so mobs keep the skin ids in their
// records.
void PlayerCommands::resetspawnskins(CommandInput& in) {
  in.world.loadedSkins = Dyn::map();
  in.confirm("[INFO] Spawnskins have been reset.");
}

void PlayerCommands::say(CommandInput& in) {
  using namespace player_commands_detail;
  // Cut from the typed line and not joined from the split words. "say hi" gives "hi"; a bare "say"
  // is too short for substr and gives an empty text.
  const std::string_view text = in.typed.size() > SAY_TEXT_AT ? in.typed.substr(SAY_TEXT_AT) : std::string_view();
  Console::newLine(quorant::cat(SAY_PREFIX, CommandWords::parseSlashes(text)), static_cast<int32_t>(SAY_PREFIX.size()));
}

// Takes a number, "day" or "night" for "set". The names are tried only when the word is no number.
void PlayerCommands::time(CommandInput& in) {
  using namespace player_commands_detail;
  World& world = in.world;
  if (in.word(1) == "set" && in.has(2)) {
    const std::string& value = in.word(2);
    const std::optional<double> v = CommandWords::number(value);
    // The remainder keeps the value's sign: 250 is 50, -130 is -30. "nan" and "inf" leave NaN,
    // which is no time.
    const double r = v ? std::fmod(*v, DAY_LENGTH) : NAN;
    if (v && !std::isnan(r)) {
      // Floored after the remainder, so the stored time lies between -100 and 99: -130.5 leaves
      // -30.5 and becomes -31.
      world.tim = CommandWords::saturate(std::floor(r));
      in.confirm(quorant::cat("[INFO] Time set to ", world.tim, "."));
    } else if (!v && value == "day") {
      world.tim = 0;
      in.confirm("[INFO] Time set to 0.");
    } else if (!v && value == "night") {
      world.tim = NIGHT;
      in.confirm("[INFO] Time set to 50.");
    } else {
      in.reply("[INFO] Unknown time input.");
      in.reply(TIME_USAGE);
    }
  } else if (in.word(1) == "get") {
    in.reply(quorant::cat("[INFO] The time is ", world.tim, "."));
  } else {
    in.reply(TIME_USAGE);
  }
}

void PlayerCommands::tp(CommandInput& in) {
  using namespace player_commands_detail;
  if (in.count() < 3) {
    in.reply(TP_USAGE);
    return;
  }
  const double x = in.coordinate(1, "x");
  const double y = in.coordinate(2, "y");
  // Both ends of each range are allowed. A coordinate that could not be read is NaN, makes every
  // comparison false and ends here as well.
  if (!(x >= TP_MIN && x <= TP_MAX_X && y >= TP_MIN && y <= TP_MAX_Y)) {
    in.reply("[INFO] Invalid location.");
    in.reply(TP_USAGE);
    return;
  }
  World& world = in.world;
  world.worldX = x;
  world.worldY = -y;
  // Without these resets the player would keep the old motion and stay bound to what was being
  // ridden.
  world.xSpeed = 0;
  world.ySpeed = 0;
  world.riding.clear();
  world.threadedSave();
  in.confirm(quorant::cat("[INFO] WHOOSH! Teleported to x:", CommandWords::hundredths(x),
                          ", y:", CommandWords::hundredths(y)));
}

void PlayerCommands::weather(CommandInput& in) {
  using namespace player_commands_detail;
  static constexpr std::array<std::string_view, 3> NAMES = {"clear", "rain", "thunder"};
  World& world = in.world;
  if (in.word(1) == "set" && in.has(2)) {
    for (int32_t i = 0; i < 3; ++i) {
      // Takes the name or its index as text, so "rain" and "1" both store 1.
      if (in.word(2) == NAMES[static_cast<size_t>(i)] || in.word(2) == quorant::cat(i)) {
        world.raining = i;
        in.confirm(quorant::cat("[INFO] Weather set to ", NAMES[static_cast<size_t>(i)], "."));
        return;
      }
    }
    in.reply("[INFO] Unknown weather input.");
    in.reply(WEATHER_USAGE);
  } else if (in.word(1) == "get") {
    // Keeps a stored value outside the three names from indexing past the array; for such a value
    // the command gives no answer.
    if (world.raining >= 0 && world.raining <= 2)
      in.reply(quorant::cat("[INFO] The weather is ", NAMES[static_cast<size_t>(world.raining)], "."));
  } else {
    in.reply(WEATHER_USAGE);
  }
}

// "xp 5l" sets the experience to 500, while "xp add 5l" adds 500 to what is there.
void PlayerCommands::xp(CommandInput& in) {
  using namespace player_commands_detail;
  World& world = in.world;
  if (in.word(1).empty()) {
    in.reply(XP_USAGE);
    return;
  }
  if (in.word(1) == "add") {
    const std::optional<double> v = in.has(2) ? experienceValue(in.word(2)) : std::nullopt;
    if (!v) {
      in.reply(XP_USAGE);
      return;
    }
    // The old value is kept because the report tells the real change after clamping: 999900 plus
    // 500 ends at 1000000 and reports 100.
    const int32_t old = world.experience;
    const int32_t now = clampedExperience(static_cast<double>(old) + *v);
    // Subtracted in 64 bits, since a stored value far below zero could push the difference beyond
    // int32_t.
    in.confirm(quorant::cat("[INFO] ", int64_t{now} - old, " experience was added."));
    world.experience = now;
    return;
  }
  const std::optional<double> v = experienceValue(in.word(1));
  if (!v) {
    in.reply(XP_USAGE);
    return;
  }
  world.experience = clampedExperience(*v);
  in.confirm(quorant::cat("[INFO] experience set to ", world.experience, "."));
}

}  // namespace varnel
