// The commands that change the world's settings or the held item: difficulty, enchant, explode,
// gamemode and gamerule.
#pragma once

namespace varnel {

class CommandInput;

class GameStateCommands {
 public:
  // The largest explosion a command sets off.
  static constexpr double MAX_EXPLOSION = 10;

  static void difficulty(CommandInput& in);
  static void enchant(CommandInput& in);
  static void explode(CommandInput& in);
  static void gamemode(CommandInput& in);
  static void gamerule(CommandInput& in);
};

}  // namespace varnel
