// The commands of the player, the clock and the sky: heal, home, kill, lightning,
// resetspawnskins, say, time, tp, weather and xp.
#pragma once

namespace varnel {

class CommandInput;

class PlayerCommands {
 public:
  // Where tp may send the player (block coordinates, y upward).
  static constexpr double TP_MIN = -100;
  static constexpr double TP_MAX_X = 10000;
  static constexpr double TP_MAX_Y = 1000;
  static constexpr double MAX_EXPERIENCE = 1000000;
  // Experience points in a level ("5l" is 500 points).
  static constexpr double POINTS_PER_LEVEL = 100;
  // Steps of one day.
  static constexpr double DAY_LENGTH = 100;

  static void heal(CommandInput& in);
  static void home(CommandInput& in);
  static void kill(CommandInput& in);
  static void lightning(CommandInput& in);
  static void resetspawnskins(CommandInput& in);
  static void say(CommandInput& in);
  static void time(CommandInput& in);
  static void tp(CommandInput& in);
  static void weather(CommandInput& in);
  static void xp(CommandInput& in);
};

}  // namespace varnel
